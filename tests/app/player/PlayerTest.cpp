// The player as a whole: the default assets play and quit cleanly; bad assets
// and arguments end with a clear message and a non-zero status.

#include <gtest/gtest.h>

#include "app/Player.h"
#include "platform/core/Log.h"
#include "tests/support/TempAssets.h"

using namespace player;

namespace {

// Plays whole runs through RunPlayer and judges them by exit status and by the lines they log. The
// runs start from the same options, with the repository's assets, a temporary data folder and the
// sample scene, and a test then changes the fields it is about. The log capture has to exist
// before RunPlayer is called, or the lines would be missed. Expected lines carry fixed frame
// numbers, so a change to the sample's timing shows here.
PlayerOptions Defaults(const testsupport::TempFolder& data) {
    PlayerOptions o;
    o.assets = "assets";  // tests run from the repository root
    o.dataFolder = data.str();
    o.scene = "Sample Boot";
    return o;
}

TEST(Player, SampleScenePlaysChangesSceneBehindTheLoadingWindowAndQuitsByItself) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    EXPECT_EQ(RunPlayer(Defaults(data)), kExitOk);
    // 0.517 s is 31 frames of 1/60 s, rounded to three places.
    EXPECT_TRUE(log.Contains("[frame 31] timeline: waited, real time is 0.517 s"));
    EXPECT_TRUE(
        log.Contains("[frame 31] timeline: loading scene \"Sample Second\" behind the loading window"));
    EXPECT_TRUE(log.Contains("[frame 45] second scene: Start"));
    EXPECT_TRUE(log.Contains("[frame 102] transition: \"Sample Second\" loaded"));
    EXPECT_TRUE(log.Contains("[frame 113] transition: \"Sample Second\" shown, loading window closed"));
    // The two zeros are the error and warning counts, so a single warning during the run fails
    // this line as well.
    EXPECT_EQ(log.Texts().back(), StopLine(165, "quit requested", "Sample Second", 0, 0));
}

TEST(Player, InputScriptReachesTheSampleAndFrameLimitStops) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    PlayerOptions o = Defaults(data);
    o.inputScript = "assets/input/sample.txt";
    // Late enough for the touch move at frame 42, and well before frame 165, where the sample
    // quits by itself; the frame limit is thus what ends the run.
    o.maxFrames = 45;
    EXPECT_EQ(RunPlayer(o), kExitOk);
    EXPECT_TRUE(log.Contains("[frame 10] input: touch began at (540, 960)"));
    EXPECT_TRUE(log.Contains("[frame 42] input: touch moved to (260, 1500)"));
    EXPECT_EQ(log.Texts().back(), StopLine(45, "frame limit", "Sample Second", 0, 0));
}

TEST(Player, BadAssetsAndScriptsEndWithAClearMessage) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    PlayerOptions o = Defaults(data);
    o.assets = data.str() + "/nowhere";
    EXPECT_EQ(RunPlayer(o), kExitBadAssets);
    EXPECT_TRUE(log.Contains("Player: no assets at \"" + o.assets + "\" (expected a scenes/ folder)"));

    // Starts again from the defaults, so that the bad field of the case before cannot cause this
    // failure.
    o = Defaults(data);
    o.scene = "Missing";
    EXPECT_EQ(RunPlayer(o), kExitBadAssets);
    EXPECT_TRUE(log.Contains("Player: the first scene \"Missing\" could not be loaded"));

    o = Defaults(data);
    o.inputScript = data.str() + "/none.txt";
    // A script that cannot be read counts as a bad argument, not as bad assets.
    EXPECT_EQ(RunPlayer(o), kExitBadArguments);
    EXPECT_TRUE(log.Contains("Player: cannot read input script \"" + o.inputScript + "\""));
}

}  // namespace
