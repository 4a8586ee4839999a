// The sample scene's panels: a tap from the input script on the panel button
// opens the sample window and view, a second tap closes them, and key 1 opens
// the window "Hello" from its template.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Player.h"
#include "platform/core/Log.h"
#include "tests/support/TempAssets.h"

using namespace player;

namespace {

TEST(PanelSample, TapsFromTheInputScriptOpenAndCloseTheWindowAndTheView) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    PlayerOptions o;
    o.assets = "assets";
    o.dataFolder = data.str();
    o.scene = "Sample Boot";
    o.inputScript = "assets/input/sample.txt";
    o.maxFrames = 30;
    EXPECT_EQ(RunPlayer(o), kExitOk);
    std::vector<std::string> panels;
    for (const std::string& t : log.Texts())
        if (t.rfind("Sample Window ", 0) == 0 || t.rfind("Window Hello", 0) == 0 ||
            t.rfind("ViewAnim 1 ", 0) == 0)
            panels.push_back(t);
    EXPECT_EQ(panels,
              (std::vector<std::string>{
                  "Window Hello: Opening", "Sample Window open: Opening", "ViewAnim 1 open: Opening",
                  "Sample Window opened: Opened", "ViewAnim 1 opened: Opened", "Sample Window close: Closing",
                  "ViewAnim 1 close: Closing", "Sample Window closed: Closed", "ViewAnim 1 closed: Closed"}));
}

}  // namespace
