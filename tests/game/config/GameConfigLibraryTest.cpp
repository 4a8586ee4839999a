// The game's key table over the remote configuration, through the simulated
// remote-configuration SDK: every key's default before a fetch, the fetched
// values of each kind after it, and the remove-ads level list imported when
// the fetch succeeds, fails, hangs or never starts.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/config/GameConfigLibrary.h"
#include "game/config/GameConfigModule.h"
#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/remoteconfig/RemoteConfigModule.h"
#include "tests/services/ServicesFixture.h"

namespace {

using Morvane::RemoteConfigSystem::FetchConfigStatus;
using Morvane::RemoteConfigSystem::RemoteConfigManager;
using platform::LogLevel;
using platform::sdk::Delivery;
using platform::sdk::Outcome;
using platform::sdk::SimulatedRemoteConfigSdk;

// Boots a one-object scene holding the remote configuration manager and its backend service, then
// checks what the game's key accessors and the imported level list give at each stage of a fetch.
// The simulated SDK is told its server values and the delay of the fetch before the scene loads,
// because the manager may start fetching in its first frame. Frames then move the fetch or its
// timeouts along. The values live in statics that every test shares, so the fixture resets them.
// The placeholder stands without quotes in the JSON and becomes a plain true or false.
constexpr const char* kScene = R"({ "objects": [ { "id": 1, "name": "Remote Config", "components": [
    { "type": "RemoteConfigManager", "fields": {
        "remoteConfigService": { "ref": 1, "component": "BackendRemoteConfigService" }, "autoFetchConfig": %s } },
    { "type": "BackendRemoteConfigService", "fields": {} } ] } ] })";

class GameConfigLibraryTest : public servicestest::ServicesTest {
protected:
    // Both registrations must come before any scene loads: the scene names the manager and service
    // types, and the defaults are added by a hook that runs at load time.
    void SetUp() override {
        ServicesTest::SetUp();
        Morvane::RemoteConfigSystem::RegisterRemoteConfigTypes(engine->registry());
        RegisterGameConfigHooks(*engine);
    }
    // Without these two resets a list imported by one test would still be there in the next, and
    // the tests that expect it to be empty before the import would fail.
    void ResetStatics() override {
        ServicesTest::ResetStatics();
        RemoteConfigManager::ResetForTests();
        GameConfigLibrary::ResetForTests();
    }
    SimulatedRemoteConfigSdk& sdk() { return SimulatedRemoteConfigSdk::Get(); }
    // The first scene: the load-time hook registers the defaults, then the manager starts.
    void StartGame(bool autoFetch = true) {
        // snprintf cuts off text that does not fit, so a longer scene template needs a larger
        // buffer, or the JSON arrives incomplete.
        char scene[1024];
        std::snprintf(scene, sizeof scene, kScene, autoFetch ? "true" : "false");
        // A failed ASSERT returns from this helper only; the calling test carries on with its own
        // expectations.
        ASSERT_TRUE(Load("Boot", scene));
        // This first frame starts the manager, so with autoFetch on, a delayed fetch is already
        // running when the helper returns.
        engine->RunFrame();
    }
    // Runs frames of `step` real seconds until `seconds` have passed.
    void RunRealSeconds(float seconds, float step = 0.1f) {
        // Time is covered in whole steps: 59.5 s in steps of 0.25 is exactly 238 frames. With a
        // step such as 0.1, which a float cannot hold exactly, rounding of the sum can add a
        // frame, so callers keep some distance from the limit they test.
        for (float t = 0; t < seconds; t += step) engine->RunFrame(step);
    }
    // Used both while a fetch is running and after one has failed, since the accessors must give
    // the same answers in both states.
    void ExpectDefaults() {
        EXPECT_EQ(GameConfigLibrary::gameConfigId(), "local");
        EXPECT_EQ(GameConfigLibrary::interInterval(), 0);
        EXPECT_EQ(GameConfigLibrary::interIntervalFromRewarded(), 0);
        EXPECT_EQ(GameConfigLibrary::interMinLevelShow(), 3);
        EXPECT_EQ(GameConfigLibrary::appOpenAdsInterval(), 30);
        EXPECT_EQ(GameConfigLibrary::coinRate5Stars(), 1000);
        EXPECT_TRUE(GameConfigLibrary::enableRatePopUp());
        EXPECT_EQ(GameConfigLibrary::levelAskRate(), 4);
        EXPECT_EQ(GameConfigLibrary::levelEnablePremiumCharacterBuy(), 10);
        EXPECT_EQ(GameConfigLibrary::giftLevelStart(), 8);
        EXPECT_EQ(GameConfigLibrary::coinGiftWatchAdsMultiplier(), 10);
        EXPECT_EQ(GameConfigLibrary::coinGiftLevelAttemptStep(), 4);
        EXPECT_EQ(GameConfigLibrary::coinGiftLevelAttemptStart(), 2);
        EXPECT_EQ(GameConfigLibrary::characterGiftLevelAttemptStart(), 0);
        EXPECT_EQ(GameConfigLibrary::characterGiftLevelAttemptStep(), 4);
        EXPECT_TRUE(GameConfigLibrary::requireInternet());
        EXPECT_FALSE(GameConfigLibrary::enableMultipleInters());
        EXPECT_FALSE(GameConfigLibrary::enableShowRemoveAdsPopup());
        // The accessor gives the list as raw text; the parsed numbers are a separate static,
        // filled only by the import.
        EXPECT_EQ(GameConfigLibrary::levelsShowRemoveAdsPopup(), "[3, 10, 20, 30, 40]");
        EXPECT_EQ(GameConfigLibrary::removeAdsType(), 0);
        EXPECT_TRUE(GameConfigLibrary::enableAOA());
        EXPECT_EQ(GameConfigLibrary::appOpenAdsMinNumberOfTimeOpenGame(), 2);
        EXPECT_TRUE(GameConfigLibrary::enableCrossAds());
        EXPECT_EQ(GameConfigLibrary::crossAdsShowPerLevel(), 5);
        EXPECT_TRUE(GameConfigLibrary::enableMRecAds());
    }
    // The parsed form of the default text expected above; the two must change together.
    const std::vector<int> kDefaultLevels{3, 10, 20, 30, 40};
};

TEST_F(GameConfigLibraryTest, EveryKeyIsRegisteredWithItsKindInTableOrder) {
    const auto& defaults = GameConfigLibrary::defaultConfigForRemoteConfig();
    // An ASSERT, because the fixed indexes below would read past the end of a shorter table.
    ASSERT_EQ(defaults.size(), 25u);
    EXPECT_EQ(defaults.front().first, "game_config_id");
    EXPECT_EQ(defaults.back().first, "enable_MRec_ads");
    // Stored as an integer although its accessor returns a bool, so the server has to send a
    // number for this key, not true or false.
    EXPECT_TRUE(defaults[15].second.Is<std::int32_t>()) << defaults[15].first;  // require_internet
    EXPECT_TRUE(defaults[18].second.Is<std::string>()) << defaults[18].first;
}

TEST_F(GameConfigLibraryTest, DefaultsServeBeforeTheFetchAndFetchedValuesOfEachKindAfterIt) {
    // The server sends every value as text, and the kind of the key's default decides how it is
    // read: "45" becomes a number, "false" a bool, and "0" an integer that the accessor turns into
    // false.
    sdk().SetServerValues({{"game_config_id", "ab_test_7"},
                           {"inter_interval", "45"},
                           {"enable_rate_pop_up", "false"},
                           {"enable_multiple_inters", "true"},
                           {"require_internet", "0"},
                           {"levels_show_remove_ads_popup", "[2, 6]"},
                           {"cross_ads_show_per_level", "9"}});
    // Thirty frames keep the fetch open while the checks after StartGame run, as StartGame itself
    // uses only one frame.
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(30)});
    StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GameConfigManager.Init - Add default config to remote config"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "GameConfigManager.Init - Wait RemoteConfigManager start fetch"));
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::Fetching);
    ExpectDefaults();
    // The accessors already serve defaults here, but the list waits for the outcome of the fetch,
    // so code that reads it this early sees no levels.
    EXPECT_TRUE(GameConfigLibrary::listLevelShowRemoveAdsPopup.empty())
        << "not imported before the fetch ends";

    // Forty frames pass the thirty-frame delay with room for the waiting code to notice the result
    // and import the list.
    engine->RunFrames(40);
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchSuccess);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GameConfigManager.Init - RemoteConfigManager fetch success"));
    EXPECT_EQ(GameConfigLibrary::gameConfigId(), "ab_test_7");
    EXPECT_EQ(GameConfigLibrary::interInterval(), 45);
    EXPECT_FALSE(GameConfigLibrary::enableRatePopUp());
    EXPECT_TRUE(GameConfigLibrary::enableMultipleInters());
    EXPECT_FALSE(GameConfigLibrary::requireInternet());
    EXPECT_EQ(GameConfigLibrary::crossAdsShowPerLevel(), 9);
    EXPECT_EQ(GameConfigLibrary::interMinLevelShow(), 3) << "a key the server lacks keeps its default";
    EXPECT_EQ(GameConfigLibrary::listLevelShowRemoveAdsPopup, (std::vector<int>{2, 6}));
}

TEST_F(GameConfigLibraryTest, AnyNonZeroRequireInternetTurnsTheRequirementOn) {
    sdk().SetServerValues({{"require_internet", "7"}});
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(2)});
    StartGame();
    engine->RunFrames(10);
    // The raw value stays 7, which shows that the reduction to a bool happens in the accessor and
    // not when the value is stored.
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("require_internet"), 7);
    EXPECT_TRUE(GameConfigLibrary::requireInternet());
}

TEST_F(GameConfigLibraryTest, AFailedFetchImportsTheDefaultListAndServesDefaults) {
    // A value the server holds but never delivers: the interval must still read 0 at the end, not
    // 45.
    sdk().SetServerValues({{"inter_interval", "45"}});
    sdk().Script("FetchAsync", {Outcome::Fault({"offline"}), Delivery::AfterFrames(3)});
    StartGame();
    engine->RunFrames(10);
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameConfigManager.Init - RemoteConfigManager fetch failed"));
    EXPECT_EQ(GameConfigLibrary::listLevelShowRemoveAdsPopup, kDefaultLevels);
    ExpectDefaults();
}

TEST_F(GameConfigLibraryTest, AFetchStillRunningAfterFiveRealSecondsImportsTheDefaultText) {
    // A delay far longer than the test runs, so that only the timeout can cause the import.
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(100000)});
    StartGame();
    engine->RunFrames(5);
    // The 4.8 s and the few short frames before them stay under the five-second limit; the 0.5 s
    // that follow cross it.
    RunRealSeconds(4.8f);
    EXPECT_TRUE(GameConfigLibrary::listLevelShowRemoveAdsPopup.empty());
    RunRealSeconds(0.5f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "GameConfigManager.Init - Wait RemoteConfigManager fetch timeout"));
    EXPECT_EQ(GameConfigLibrary::listLevelShowRemoveAdsPopup, kDefaultLevels);
}

TEST_F(GameConfigLibraryTest, WithoutAFetchTheListIsImportedAfterSixtyRealSeconds) {
    // With the scaled clock stopped, the import can only happen if the wait counts unscaled time.
    platform::Time::set_timeScale(0);  // real time still runs
    StartGame(/*autoFetch=*/false);
    engine->RunFrames(5);
    // The first run ends just short of sixty seconds with nothing imported; four more frames of
    // 0.25 s pass the limit.
    RunRealSeconds(59.5f, 0.25f);
    EXPECT_TRUE(GameConfigLibrary::listLevelShowRemoveAdsPopup.empty());
    RunRealSeconds(1, 0.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "GameConfigManager.Init - Wait RemoteConfigManager start fetch -> timeout"));
    EXPECT_EQ(GameConfigLibrary::listLevelShowRemoveAdsPopup, kDefaultLevels);
}

TEST_F(GameConfigLibraryTest, ARemoteListThatIsNotAListOfIntegersLeavesTheListEmpty) {
    // Text without brackets, a list with one wrong element, an object, and a number with a
    // fraction. The second shows that one bad element rejects the whole list instead of leaving
    // the 3 in it, and the last that 1.5 is not rounded.
    for (const char* text : {"3, 10", "[3, \"ten\"]", "{\"a\": 1}", "[1.5]"}) {
        SCOPED_TRACE(text);
        RemoteConfigManager::ResetForTests();
        RemoteConfigManager::AddDefaultConfig("levels_show_remove_ads_popup", text);
        // Called directly, with no scene and no fetch, so the text registered just above is what
        // the import reads.
        GameConfigLibrary::ImportFromRemoteConfig();
        EXPECT_TRUE(GameConfigLibrary::listLevelShowRemoveAdsPopup.empty());
        // The message ends with the rejected text, so each round finds its own entry even though
        // the log is not cleared between rounds.
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 std::string("GameConfigManager - cannot read "
                                             "\"levels_show_remove_ads_popup\" as a list of levels: ") +
                                     text));
    }
}

}  // namespace
