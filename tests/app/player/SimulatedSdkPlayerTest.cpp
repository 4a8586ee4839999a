// The player runs on the simulated SDKs that the boot scene's engine data
// configures, and takes the device's reachability from its flags.

#include <gtest/gtest.h>

#include <fstream>

#include "app/Player.h"
#include "app/PlayerOptions.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/SimulatedSdkSettings.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "platform/sdk/store/SimulatedStoreSdk.h"
#include "tests/support/TempAssets.h"

using namespace player;

namespace {

// Runs the player with simulated SDK settings from the scene's engine data or from a file named by
// a flag, then asks the SDK singletons in the same process how they answer. That works because the
// settings stay in force after RunPlayer returns. For the same reason, the tests that give a
// settings file end with SetOverrides(nullptr), or their answers would reach the next test. A
// mistake in the file has to end the run before its first frame, with one error that names the
// file and the place.
TEST(SimulatedSdkPlayer, BootSceneConfiguresTheSdksAndTheFlagSetsReachability) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    const char* argv[] = {"player", "--reachability", "none"};
    // The cast only fits the words to main's argument type. They are string literals, so the
    // parser must not write to them.
    ParsedOptions parsed = ParsePlayerOptions(3, const_cast<char**>(argv));
    ASSERT_TRUE(parsed.options);
    PlayerOptions o = *parsed.options;
    o.assets = "assets";
    o.dataFolder = data.str();
    o.maxFrames = 5;
    EXPECT_EQ(RunPlayer(o), kExitOk);
    EXPECT_TRUE(log.Contains("Simulated SDKs: resources/Settings/Simulated SDKs.json applied"));
    // Reachability is held by the application as a whole, so it can still be read after the run.
    EXPECT_EQ(platform::Application::internetReachability(), platform::NetworkReachability::NotReachable);
    // The tokens the simulated SDKs hand out must not appear in a log line at any level.
    for (const std::string& text : log.Texts()) {
        EXPECT_EQ(text.find("simulated-push-token"), std::string::npos) << text;
        EXPECT_EQ(text.find("simulated-access-token"), std::string::npos) << text;
    }

    // The settings took: the dependency check answers ten frames later, the store knows its catalogue.
    platform::Engine engine;
    auto check = platform::sdk::BackendSdk::Instance().CheckAndFixDependenciesAsync();
    // The answer is still due after 10 frames; the 11th brings it.
    engine.RunFrames(10);
    EXPECT_FALSE(check.IsCompleted());
    engine.RunFrame();
    EXPECT_TRUE(check.IsCompleted());
    auto& store = platform::sdk::SimulatedStoreSdk::Get();
    store.Initialize({{"com.morvane.sample.removeads", platform::sdk::StoreProductType::NonConsumable}});
    // Gives Initialize the frames it needs to answer before the price is read.
    engine.RunFrames(11);
    EXPECT_EQ(store.Product("com.morvane.sample.removeads")->localizedPriceString, "$2.99");
}

TEST(SimulatedSdkPlayer, SettingsFileFromTheFlagsLaysOverTheEngineData) {
    testsupport::TempFolder data;
    const std::string file = (data.path() / "offline.json").string();
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the player reads the file.
        std::ofstream(file) << R"({"backend": {"calls": {"CheckAndFixDependenciesAsync": {"outcome": "fault",
            "faults": ["no play services"]}}}})";
    }
    const char* argv[] = {"player", "--sdk-settings", file.c_str()};
    ParsedOptions parsed = ParsePlayerOptions(3, const_cast<char**>(argv));
    ASSERT_TRUE(parsed.options);
    PlayerOptions o = *parsed.options;
    o.assets = "assets";
    o.dataFolder = data.str();
    o.maxFrames = 3;
    platform::LogCapture log;
    EXPECT_EQ(RunPlayer(o), kExitOk);
    EXPECT_TRUE(log.Contains("Simulated SDKs: the player's settings applied"));
    // The task is faulted at once, with no frame run in between. The engine data alone would have
    // it answer after a delay, so the file's entry has taken its place.
    EXPECT_TRUE(platform::sdk::BackendSdk::Instance().CheckAndFixDependenciesAsync().IsFaulted());

    { std::ofstream(file) << "[1, 2"; }
    // The same options fail now, because the file is read anew at each run.
    EXPECT_EQ(RunPlayer(o), kExitBadArguments);
    EXPECT_TRUE(log.Contains("Player: \"" + file +
                             "\" is not a JSON record of simulated SDK settings (not valid JSON)"));
    platform::sdk::SimulatedSdkSettings::SetOverrides(nullptr);
}

// Runs the player on the sample assets with the settings file holding `text`.
int RunWithSettings(const std::string& text, platform::LogCapture& log, std::string& file) {
    // Static, so that the folder and the path handed back in file outlast this call. The calls
    // share one file, and each overwrites it.
    static testsupport::TempFolder data;
    file = (data.path() / "settings.json").string();
    { std::ofstream(file, std::ios::binary) << text; }
    PlayerOptions o;
    o.assets = "assets";
    o.dataFolder = data.str();
    o.sdkSettings = file;
    // Keeps the run short if a text is accepted against expectation.
    o.maxFrames = 3;
    // Drops what the log held before, so the caller sees the lines of this run alone.
    log.Clear();
    const int status = RunPlayer(o);
    // Done after a refused file as well, so one case cannot influence the next.
    platform::sdk::SimulatedSdkSettings::SetOverrides(nullptr);
    return status;
}

TEST(SimulatedSdkPlayer, AnyMistakeInTheSettingsFileStopsTheRunBeforeTheFirstFrame) {
    // The tail shared by messages about an unknown outcome.
    const std::string outcomes = R"((one of "ok", "fault", "throw", "canceled" or "never"))";
    struct Case {
        std::string text;
        std::string error;  // after `Player: "FILE"`
    };
    // The cases go from wrong value types and unknown names to the form of the whole file. 70000
    // nested brackets must meet the limit of 32 levels, both at the top and inside a scripted
    // value, before recursion can use up the stack. The 100 brackets inside a quoted text are no
    // nesting: that case must get past the depth check and fail on the unknown name "a". An empty
    // list is valid JSON but not a record, so it has a reason of its own.
    const Case cases[] = {
        {R"({"backend": {"calls": {"CheckAndFixDependenciesAsync": {"outcome": "fault", "faults": "down"}}}})",
         R"(: backend.CheckAndFixDependenciesAsync: "faults" must be a list of texts)"},
        {R"({"backend": {"calls": {"CheckAndFixDependenciesAsync": {"outcome": "offline"}}}})",
         R"(: backend.CheckAndFixDependenciesAsync: unknown outcome "offline" )" + outcomes},
        {R"({"backends": {}})", R"(: unknown simulated SDK "backends")"},
        {R"({"backend": {"calls": {"CheckDependencies": {}}}})",
         R"(: backend.calls: unknown call "CheckDependencies" (known: "CheckAndFixDependenciesAsync", "DefaultInstance"))"},
        {R"({"backend": {"checkDependencies": 5}})",
         R"(: backend: unknown key "checkDependencies" (known: "calls"))"},
        {R"({"remoteConfig": {"calls": {"FetchAsync": {"delivery": "worker", "delayMs": 9223372036855}}}})",
         R"(: remoteConfig.FetchAsync: "delayMs" must be a whole number from 0 to 3600000)"},
        {std::string(70000, '[') + std::string(70000, ']'),
         " is not a JSON record of simulated SDK settings (nested deeper than 32 levels)"},
        // A scripted value is copied into the SDK: one level of recursion per level of nesting.
        {R"({"backend": {"calls": {"DefaultInstance": {"value": )" + std::string(70000, '[') +
             std::string(70000, ']') + "}}}}",
         " is not a JSON record of simulated SDK settings (nested deeper than 32 levels)"},
        {R"({"a": ")" + std::string(100, '[') + R"("})", R"(: unknown simulated SDK "a")"},
        {"[]", " is not a JSON record of simulated SDK settings (not a JSON record)"},
    };
    for (const Case& c : cases) {
        // Cut to 100 characters, as the nested cases are over 140000 characters long.
        SCOPED_TRACE(c.text.substr(0, 100));
        platform::LogCapture log;
        std::string file;
        EXPECT_EQ(RunWithSettings(c.text, log, file), kExitBadArguments);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Player: \"" + file + "\"" + c.error)) << c.error;
        // One mistake gives one error, with no follow-up errors after it.
        EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
        // Stopped before the first scene, so before any frame.
        for (const std::string& text : log.Texts())
            EXPECT_EQ(text.rfind("Player: stopped", 0), std::string::npos);
    }
}

// The scene has no component that would configure the SDKs, so the file from the options has to
// take effect by itself.
TEST(SimulatedSdkPlayer, SettingsFileHoldsWhenTheFirstSceneHasNoSettingsComponent) {
    testsupport::TempAssets assets;
    assets.Scene("Plain", R"({"objects": [{"id": 1, "name": "Nothing", "components": []}]})");
    testsupport::TempFolder data;
    const std::string file = (data.path() / "offline.json").string();
    {
        // The answers stand in a list here: one entry serves one call.
        std::ofstream(file)
            << R"({"backend": {"calls": {"CheckAndFixDependenciesAsync": [{"outcome": "fault"}]}}})";
    }
    PlayerOptions o;
    o.assets = assets.root().string();
    o.scene = "Plain";
    o.dataFolder = data.str();
    o.sdkSettings = file;
    o.maxFrames = 2;
    platform::LogCapture log;
    EXPECT_EQ(RunPlayer(o), kExitOk);
    // The file is checked before the run and applied for it, but the line about applying must come
    // once.
    EXPECT_EQ(log.Count("Simulated SDKs: the player's settings applied"), 1);
    // Queued once: the check before the run left nothing behind.
    auto& backend = platform::sdk::BackendSdk::Instance();
    // The order of these two calls matters. The first uses up the single scripted fault and the
    // second gets the ordinary answer; had the settings been queued twice, the second would be
    // faulted too.
    EXPECT_TRUE(backend.CheckAndFixDependenciesAsync().IsFaulted());
    EXPECT_FALSE(backend.CheckAndFixDependenciesAsync().IsFaulted());
    platform::sdk::SimulatedSdkSettings::SetOverrides(nullptr);
}

TEST(SimulatedSdkPlayer, UnknownReachabilityIsABadArgument) {
    const char* argv[] = {"player", "--reachability", "wifi"};
    ParsedOptions parsed = ParsePlayerOptions(3, const_cast<char**>(argv));
    EXPECT_FALSE(parsed.options);
    // Checks only that the status is not zero; the exact message is fixed in the table of bad
    // flags in PlayerOptionsTest.
    EXPECT_NE(parsed.exitCode, 0);
}

}  // namespace
