// The player boots the game by default: the boot scene's sequence ends in the
// game scene, which the stop line names, and the default input script touches
// the screen only once that scene is up. A boot step that never answers is a
// soft lock: the watchdog stops the run with one error line and status 4.

#include <gtest/gtest.h>

#include <fstream>

#include "app/Player.h"
#include "platform/core/Log.h"
#include "platform/sdk/SimulatedSdkSettings.h"
#include "tests/support/TempAssets.h"

using namespace player;

namespace {

PlayerOptions GameDefaults(const testsupport::TempFolder& data) {
    PlayerOptions o;
    o.assets = "assets";  // tests run from the repository root
    o.dataFolder = data.str();
    return o;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(GameBootPlayer, TheDefaultSceneBootsTheGameIntoSandBox) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    PlayerOptions o = GameDefaults(data);
    EXPECT_EQ(o.scene, "Boot");
    o.maxFrames = 400;
    EXPECT_EQ(RunPlayer(o), kExitOk);
    for (const char* line : {"DoesNotApply", "SetNecessariesForAdsTracking: True", "GameConfigId: local",
                             "open_app", "IAPManager init success!"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(
        StartsWith(log.Texts().back(), "Player: stopped after 400 frames (frame limit) in scene \"SandBox\""))
        << log.Texts().back();
}

TEST(GameBootPlayer, TheDefaultInputScriptTouchesOnlyOnceSandBoxHasLoaded) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    PlayerOptions o = GameDefaults(data);
    o.inputScript = "assets/input/game.txt";
    o.maxFrames = 299;  // the frame before the script's first touch
    EXPECT_EQ(RunPlayer(o), kExitOk);
    EXPECT_TRUE(
        StartsWith(log.Texts().back(), "Player: stopped after 299 frames (frame limit) in scene \"SandBox\""))
        << log.Texts().back();
}

TEST(GameBootPlayer, ABootStepThatNeverAnswersStopsTheRunAfterTwoMinutesWithStatusFour) {
    testsupport::TempFolder data;
    const std::string file = (data.path() / "never.json").string();
    {
        std::ofstream(file)
            << R"({"backend": {"calls": {"CheckAndFixDependenciesAsync": {"outcome": "never"}}}})";
    }
    PlayerOptions o = GameDefaults(data);
    o.sdkSettings = file;
    platform::LogCapture log;
    EXPECT_EQ(RunPlayer(o), kExitStuck);
    platform::sdk::SimulatedSdkSettings::SetOverrides(nullptr);

    int watchdogLines = 0;
    for (const std::string& text : log.Texts(platform::LogLevel::Error))
        if (StartsWith(text, "Player: no progress")) {
            ++watchdogLines;
            EXPECT_EQ(
                text,
                "Player: no progress for 120 s, still waiting on \"BootGame: InitAndWaitSdk (BackendManager "
                "initialization)\"");
        }
    EXPECT_EQ(watchdogLines, 1);
    const std::string stop = log.Texts().back();
    EXPECT_NE(stop.find(" frames (stuck) in scene \"Boot\", errors: "), std::string::npos) << stop;
    // Two minutes after the step began, which is under two seconds into the run.
    const long long frames = std::stoll(stop.substr(std::string("Player: stopped after ").size()));
    EXPECT_GE(frames, 120 * 60);
    EXPECT_LE(frames, 122 * 60);
}

}  // namespace
