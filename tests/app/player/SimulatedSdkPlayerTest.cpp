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

TEST(SimulatedSdkPlayer, BootSceneConfiguresTheSdksAndTheFlagSetsReachability) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    const char* argv[] = {"player", "--reachability", "none"};
    ParsedOptions parsed = ParsePlayerOptions(3, const_cast<char**>(argv));
    ASSERT_TRUE(parsed.options);
    PlayerOptions o = *parsed.options;
    o.assets = "assets";
    o.dataFolder = data.str();
    o.maxFrames = 5;
    EXPECT_EQ(RunPlayer(o), kExitOk);
    EXPECT_TRUE(log.Contains("Simulated SDKs: resources/Settings/Simulated SDKs.json applied"));
    EXPECT_EQ(platform::Application::internetReachability(), platform::NetworkReachability::NotReachable);
    for (const std::string& text : log.Texts()) {
        EXPECT_EQ(text.find("simulated-push-token"), std::string::npos) << text;
        EXPECT_EQ(text.find("simulated-access-token"), std::string::npos) << text;
    }

    // The settings took: the dependency check answers ten frames later, the store knows its catalogue.
    platform::Engine engine;
    auto check = platform::sdk::BackendSdk::Instance().CheckAndFixDependenciesAsync();
    engine.RunFrames(10);
    EXPECT_FALSE(check.IsCompleted());
    engine.RunFrame();
    EXPECT_TRUE(check.IsCompleted());
    auto& store = platform::sdk::SimulatedStoreSdk::Get();
    store.Initialize({{"com.morvane.sample.removeads", platform::sdk::StoreProductType::NonConsumable}});
    engine.RunFrames(11);
    EXPECT_EQ(store.Product("com.morvane.sample.removeads")->localizedPriceString, "$2.99");
}

TEST(SimulatedSdkPlayer, SettingsFileFromTheFlagsLaysOverTheEngineData) {
    testsupport::TempFolder data;
    const std::string file = (data.path() / "offline.json").string();
    {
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
    EXPECT_TRUE(platform::sdk::BackendSdk::Instance().CheckAndFixDependenciesAsync().IsFaulted());

    { std::ofstream(file) << "[1, 2"; }
    EXPECT_EQ(RunPlayer(o), kExitBadArguments);
    EXPECT_TRUE(log.Contains("Player: \"" + file + "\" is not a JSON record of simulated SDK settings"));
    platform::sdk::SimulatedSdkSettings::SetOverrides(nullptr);
}

TEST(SimulatedSdkPlayer, UnknownReachabilityIsABadArgument) {
    const char* argv[] = {"player", "--reachability", "wifi"};
    ParsedOptions parsed = ParsePlayerOptions(3, const_cast<char**>(argv));
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.exitCode, 0);
}

}  // namespace
