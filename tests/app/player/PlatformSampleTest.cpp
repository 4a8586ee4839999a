// The second sample scene shows the platform modules: a runner on a spline
// passes two trigger gates and a node and reaches the end, an agent walks
// around a wall to its flag, raycasts from screen points go through the
// camera, an image decodes into a texture and a sprite, and a video clip plays
// to its end; all of it before the scene quits by itself.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Player.h"
#include "platform/core/Log.h"
#include "tests/support/TempAssets.h"

using namespace player;

namespace {

// The text after the "[frame N] " tag, or the whole text without one.
std::string Untagged(const std::string& text) {
    if (text.rfind("[frame ", 0) != 0) return text;
    const auto end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

TEST(PlatformSample, TheSecondSceneShowsEachPlatformModuleBeforeItQuits) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    PlayerOptions o;
    o.assets = "assets";
    o.dataFolder = data.str();
    o.scene = "Sample Boot";
    ASSERT_EQ(RunPlayer(o), kExitOk);
    std::vector<std::string> lines;
    for (const std::string& t : log.Texts()) lines.push_back(Untagged(t));
    const auto at = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto quit = at("quitter: asking the application to quit");
    ASSERT_LT(quit, static_cast<long>(lines.size()));

    // Each line once, before the quit; each group in this order.
    const std::vector<std::vector<std::string>> groups{
        {"spline: \"Runner\" runs along \"Track\", 9.3 units at 6 a second",
         "physics: \"Runner\" entered the trigger \"Gate 1\"",
         "spline: \"Runner\" passed the node \"Midpoint\" at point 1",
         "physics: \"Runner\" entered the trigger \"Gate 2\"",
         "spline: \"Runner\" reached the end at (-4.0, 0.5, 9.0)"},
        {"nav: \"Walker\" walks from (8.0, 0.0, -1.0) to \"Flag\" at (8.0, 0.1, 9.0)",
         "nav: \"Walker\" arrived at (7.3, 0.1, 8.3) after 1.3 s, having gone 3.2 units aside of the "
         "straight line"},
        {"raycast: screen point (540, 960) hits \"Billboard\" at (0.0, 1.0, 11.8), 21.5 units away; the "
         "point is "
         "back at screen (540, 960)",
         "raycast: screen point (540, 1900) hits nothing"},
        {"media: texture 4x4 decoded, top-left pixel #E63C28FF, sprite 2x4 cut from its right half",
         "media: video \"Sample Intro\" prepared, 1.0 s long", "media: video \"Sample Intro\" playing",
         "media: video \"Sample Intro\" reached its end at 1.0 s"},
    };
    for (const auto& group : groups) {
        long previous = -1;
        for (const std::string& line : group) {
            SCOPED_TRACE(line);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1);
            const long index = at(line);
            EXPECT_GT(index, previous);
            EXPECT_LT(index, quit);
            previous = index;
        }
    }
    // The gates hear the runner only: nothing else of the scene touches them.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("physics: ", 0) == 0; }),
              2);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Warning).empty());
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

}  // namespace
