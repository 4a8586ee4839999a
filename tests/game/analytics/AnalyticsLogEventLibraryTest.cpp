// The catalogue as the simulated analytics and attribution SDKs record it:
// every named operation with its events, parameters and their exact types,
// the padded level text, the placement text, the user properties and their
// refresh (a damaged saved value is logged and skipped), and the revenue
// events, which bypass the analytics manager.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/analytics/AnalyticsDI.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/analytics/AnalyticsSetUserProperty.h"
#include "game/data/OpenGameDI.h"
#include "game/money/MoneyDI.h"
#include "savegame/tree/SGNode.h"
#include "tests/game/GameServicesFixture.h"

namespace {

using Library = AnalyticsLogEventLibrary;
using CharacterSystem::CharacterType;
using platform::LogLevel;
using Strings = std::vector<std::string>;

// No ads services are started here. The library's operations are called directly, and the
// simulated SDKs record what comes out.
class AnalyticsLogEventLibraryTest : public gametest::GameServicesTest {
protected:
    // The base set-up has to run first, because StartAnalytics builds on the services it prepares.
    void SetUp() override {
        GameServicesTest::SetUp();
        StartAnalytics();
        // The properties were sent once, so an event's refresh adds nothing.
        AnalyticsSetUserProperty::SetAll();
        ClearRecords();
    }
};

// The two SDKs are listed apart, so order is checked within each of them but not between them.
struct OperationCase {
    const char* name;
    std::function<void()> call;
    Strings events;        // analytics SDK, in order
    Strings attributions;  // attribution SDK, in order
};

// The expected texts carry the parameter types as well: an amount must be recorded as "long 41",
// so sending it as a double or as text would fail even with the same number.
TEST_F(AnalyticsLogEventLibraryTest, EveryNamedOperationSendsItsEventsWithTheirParameterTypes) {
    // Spaces and capitals go in, while the expected placement is already normalised, so every ad
    // operation in the table also checks that conversion. The rows capture these strings by
    // reference and run while they are still alive.
    const std::string w = "In Game", r = "Finish Level";
    const char* placement = R"("placement", "in_game_finish_level")";
    // Builds the recorded text around the shared placement, so the ad rows differ only in their
    // event name.
    auto withPlacement = [&](const char* event) {
        return std::string("LogEvent(\"") + event + "\", " + placement + ")";
    };
    // Level operations send two events, a general one with the level as a parameter and one with
    // the level in its name: level 7 gives play_level with "007" and then level_007_start. The
    // start of an interstitial or rewarded ad and an app-open success reach both SDKs, while the
    // milestone operations reach attribution alone. Several Tundrel reward operations send the
    // same event as their plainer counterparts, for example TundrelRewardKey and RewardKey.
    const std::vector<OperationCase> cases = {
        {"OpenApp", [] { Library::OpenApp(); }, {R"(LogEvent("open_app"))"}, {}},
        {"StartCampLevel 7",
         [] { Library::StartCampLevel(7); },
         {R"(LogEvent("play_level", "level", "007"))", R"(LogEvent("level_007_start"))"},
         {}},
        {"WinCampLevel 100",
         [] { Library::WinCampLevel(100); },
         {R"(LogEvent("win_level", "level", "100"))", R"(LogEvent("level_100_win"))"},
         {}},
        {"LoseCampLevel 1000",
         [] { Library::LoseCampLevel(1000); },
         {R"(LogEvent("lose_level", "level", "1000"))", R"(LogEvent("level_1000_lose"))"},
         {}},
        {"PlusCoin",
         [] { Library::PlusCoin(41, "in_game", "sell_character"); },
         {R"(LogEvent("plus_coin", {"where": "in_game", "reason": "sell_character", "amount": long 41}))"},
         {}},
        {"MinusCoin",
         [] { Library::MinusCoin(100, "in_game", "add_character"); },
         {R"(LogEvent("minus_coin", {"where": "in_game", "reason": "add_character", "amount": long 100}))"},
         {}},
        {"PlusGem",
         [] { Library::PlusGem(2, "a", "b"); },
         {R"(LogEvent("plus_gem", {"where": "a", "reason": "b", "amount": long 2}))"},
         {}},
        {"MinusGem",
         [] { Library::MinusGem(3, "a", "b"); },
         {R"(LogEvent("minus_gem", {"where": "a", "reason": "b", "amount": long 3}))"},
         {}},
        {"InterAdsAttempt", [] { Library::InterAdsAttempt(); }, {R"(LogEvent("inter_attempt"))"}, {}},
        {"InterAdsAvailable",
         [&] { Library::InterAdsAvailable(w, r); },
         {withPlacement("inter_available")},
         {}},
        {"InterAdsNotAvailable",
         [&] { Library::InterAdsNotAvailable(w, r); },
         {withPlacement("inter_not_available")},
         {}},
        {"InterAdsStart",
         [&] { Library::InterAdsStart(w, r); },
         {withPlacement("inter_start")},
         {R"(SendEvent("af_inters", null))"}},
        {"InterAdsStartFail",
         [&] { Library::InterAdsStartFail(w, r); },
         {withPlacement("inter_start_fail")},
         {}},
        {"InterAdsEnd", [&] { Library::InterAdsEnd(w, r); }, {withPlacement("inter_end")}, {}},
        {"RewardAdsAttempt", [] { Library::RewardAdsAttempt(); }, {R"(LogEvent("reward_attempt"))"}, {}},
        {"RewardedAdsAvailable",
         [&] { Library::RewardedAdsAvailable(w, r); },
         {withPlacement("rewarded_available")},
         {}},
        {"RewardedAdsNotAvailable",
         [&] { Library::RewardedAdsNotAvailable(w, r); },
         {withPlacement("rewarded_not_available")},
         {}},
        {"RewardedAdsStart",
         [&] { Library::RewardedAdsStart(w, r); },
         {withPlacement("rewarded_start")},
         {R"(SendEvent("af_reward", null))"}},
        {"RewardedAdsStartFail",
         [&] { Library::RewardedAdsStartFail(w, r); },
         {withPlacement("rewarded_start_fail")},
         {}},
        {"RewardedAdsSkip", [&] { Library::RewardedAdsSkip(w, r); }, {withPlacement("rewarded_skip")}, {}},
        {"RewardedAdsFinish",
         [&] { Library::RewardedAdsFinish(w, r); },
         {withPlacement("rewarded_finish")},
         {}},
        {"OpenAdsSuccess",
         [] { Library::OpenAdsSuccess(); },
         {R"(LogEvent("open_app_ads_success"))"},
         {R"(SendEvent("af_AOA", null))"}},
        {"RewardCharacter melee",
         [] { Library::RewardCharacter(CharacterType::Melee); },
         {R"(LogEvent("reward_melee"))"},
         {}},
        {"RewardCharacter range",
         [] { Library::RewardCharacter(CharacterType::Range); },
         {R"(LogEvent("reward_range"))"},
         {}},
        {"RewardFinishLevel win",
         [] { Library::RewardFinishLevel(true); },
         {R"(LogEvent("reward_end_win"))"},
         {}},
        {"RewardFinishLevel lose",
         [] { Library::RewardFinishLevel(false); },
         {R"(LogEvent("reward_end_lose"))"},
         {}},
        {"RewardSpin", [] { Library::RewardSpin(); }, {R"(LogEvent("reward_spin"))"}, {}},
        {"RewardKey", [] { Library::RewardKey(); }, {R"(LogEvent("reward_key"))"}, {}},
        {"TundrelRewardAddCharacter",
         [] { Library::TundrelRewardAddCharacter(CharacterType::Range); },
         {R"(LogEvent("reward_range"))"},
         {}},
        {"TundrelRewardLevelFinished",
         [] { Library::TundrelRewardLevelFinished(true); },
         {R"(LogEvent("reward_end_win"))"},
         {}},
        {"TundrelRewardLuckWheel",
         [] { Library::TundrelRewardLuckWheel(); },
         {R"(LogEvent("reward_spin"))"},
         {}},
        {"TundrelRewardKey", [] { Library::TundrelRewardKey(); }, {R"(LogEvent("reward_key"))"}, {}},
        {"TundrelRewardCoinGift",
         [] { Library::TundrelRewardCoinGift(); },
         {R"(LogEvent("gift_coin_rw"))"},
         {}},
        {"TundrelRewardCharacterGift",
         [] { Library::TundrelRewardCharacterGift(); },
         {R"(LogEvent("gift_letter_rw"))"},
         {}},
        {"TundrelRewardImpression",
         [] { Library::TundrelRewardImpression(); },
         {R"(LogEvent("reward_impression"))"},
         {}},
        {"TundrelRemoveAdsClick", [] { Library::TundrelRemoveAdsClick(); }, {R"(LogEvent("iap_click"))"}, {}},
        {"TundrelRemoveAdsPurchased",
         [] { Library::TundrelRemoveAdsPurchased(); },
         {R"(LogEvent("iap_purchase"))"},
         {}},
        {"TundrelAttribution10Inters",
         [] { Library::TundrelAttribution10Inters(); },
         {},
         {R"(SendEvent("af_event_10inters", null))"}},
        {"TundrelAttribution15Ads",
         [] { Library::TundrelAttribution15Ads(); },
         {},
         {R"(SendEvent("af_event_15ads", null))"}},
        {"Tundrel4Rewards", [] { Library::Tundrel4Rewards(); }, {}, {R"(SendEvent("Af_reward_4_d0", null))"}},
        {"Tundrel5Rewards", [] { Library::Tundrel5Rewards(); }, {}, {R"(SendEvent("Af_reward_5_d0", null))"}},
        {"TundrelPass10Level",
         [] { Library::TundrelPass10Level(); },
         {},
         {R"(SendEvent("Af_pass_l10_d0", null))"}},
        {"TundrelPass5Level",
         [] { Library::TundrelPass5Level(); },
         {},
         {R"(SendEvent("Af_level_finish5", null))"}},
        {"BannerAdsImpression",
         [] { Library::BannerAdsImpression(); },
         {R"(LogEvent("banner_ads_impression"))"},
         {}},
        {"InternetOff", [] { Library::InternetOff(); }, {R"(LogEvent("internet_off"))"}, {}},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The operations share one running set of services, so without this the events of earlier
        // rows would pile up in the exact comparisons.
        ClearRecords();
        c.call();
        // An empty list is a claim as well: a milestone operation must send nothing to the
        // analytics SDK, and an ordinary event nothing to attribution.
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(Attributions(), c.attributions);
        // A missing AnalyticsManager is reported at this level, so an empty error log shows that
        // the manager was found for each operation.
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
}

// The padded text feeds both parameters and event names, so a change of width would split one
// level's history over two event names.
TEST_F(AnalyticsLogEventLibraryTest, TheLevelIsPaddedToThreeDigitsAndTheEngineLogNamesIt) {
    // Three digits is a minimum width and not a limit: 42 becomes 042, while 1234 keeps all four
    // digits.
    const std::pair<int, const char*> cases[] = {
        {1, "001"}, {7, "007"}, {42, "042"}, {100, "100"}, {1234, "1234"}};
    for (auto [level, text] : cases) EXPECT_EQ(Library::GetLevelString(level), text) << level;
    // The engine log holds the event name and, for an event with a level, the padded text after
    // it; open_app has no value to add.
    Library::StartCampLevel(42);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "play_level: 042"));
    Library::OpenApp();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "open_app"));
}

// Where and reason are joined with an underscore, and underscores already present are kept. The
// interstitial and rewarded events must agree on the result so that their placements can be
// compared.
TEST_F(AnalyticsLogEventLibraryTest, ThePlacementReplacesSpacesBeforeLowerCasing) {
    // Spaces are replaced one by one and not collapsed: the two in "LUCKY  SPIN" give lucky__spin,
    // and joining the reason makes lucky__spin_spin.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"In Game", "Finish Level", "in_game_finish_level"},
        {"in_game", "failed_level_run", "in_game_failed_level_run"},
        {"Keys Unbox", "Get More Keys", "keys_unbox_get_more_keys"},
        {"LUCKY  SPIN", "spin", "lucky__spin_spin"},
    };
    for (auto [where, reason, placement] : cases) {
        ClearRecords();
        Library::InterAdsAvailable(where, reason);
        Library::RewardedAdsAvailable(where, reason);
        // The closing parenthesis belongs to the fragment, so an additional parameter after the
        // placement would be noticed.
        const std::string parameter = std::string(R"("placement", ")") + placement + "\")";
        EXPECT_EQ(Events(), (Strings{"LogEvent(\"inter_available\", " + parameter,
                                     "LogEvent(\"rewarded_available\", " + parameter}))
            << where;
    }
}

TEST_F(AnalyticsLogEventLibraryTest,
       TheElevenUserPropertiesGoInTableOrderWithTheirSourcesAndOnlyWhenChanged) {
    // The set-up has already sent every property once, and without this reset only the values
    // changed since then would go out instead of the full table.
    AnalyticsSetUserProperty::ResetForTests();  // a fresh process: nothing sent yet
    // On the fresh save this brings both the session count and the login day count to 1, the
    // values expected below.
    DataSystem::OpenGameDI::IncreaseNumberOfTimeOpenGame();
    // These two steps give the three coin properties different values: a balance of 250.5 - 50 =
    // 200.5, 50 consumed and 250.5 earned in total. A property reading the wrong source would
    // therefore show up.
    DataSystem::Money::MoneyDI::Coin().Plus(platform::Decimal::Parse("250.5"), "in_game", "x");
    DataSystem::Money::MoneyDI::Coin().Minus(platform::Decimal(50), "in_game", "y");
    ClearRecords();
    AnalyticsSetUserProperty::SetAll();
    // The list fixes the order as well as the values. Numbers are sent as text, whole ones without
    // a decimal part, and the untouched gem and ad counts go out as 0 instead of being left out.
    EXPECT_EQ(Properties(), (Strings{
                                R"(SetUserProperty("game_config_id", "local"))",
                                R"(SetUserProperty("session_count", "1"))",
                                R"(SetUserProperty("login_day_count", "1"))",
                                R"(SetUserProperty("coin", "200.5"))",
                                R"(SetUserProperty("coin_consumed", "50"))",
                                R"(SetUserProperty("total_coin", "250.5"))",
                                R"(SetUserProperty("gem", "0"))",
                                R"(SetUserProperty("gem_consumed", "0"))",
                                R"(SetUserProperty("total_gem", "0"))",
                                R"(SetUserProperty("rewarded_watched", "0"))",
                                R"(SetUserProperty("inter_watched", "0"))",
                            }));
    ClearRecords();
    Library::RewardSpin();  // refreshes: nothing changed
    EXPECT_TRUE(Properties().empty());
    // Ten more coins move the balance to 210.5 and the total to 260.5. The consumed amount stays
    // at 50, so it must not be sent again.
    DataSystem::Money::MoneyDI::Coin().Plus(platform::Decimal(10), "in_game", "x");
    ClearRecords();
    Library::RewardSpin();
    EXPECT_EQ(Properties(),
              (Strings{R"(SetUserProperty("coin", "210.5"))", R"(SetUserProperty("total_coin", "260.5"))"}));
    ClearRecords();
    Library::MinusCoin(1, "a", "b");  // sends without a refresh
    // The balance is now 211.5 while the last value sent is 210.5, so a refresh by the next
    // MinusCoin would leave a record. The currency events skip it, and the change waits for the
    // next event that does refresh.
    DataSystem::Money::MoneyDI::Coin().Plus(platform::Decimal(1), "in_game", "x");
    Library::MinusCoin(1, "a", "b");
    EXPECT_TRUE(Properties().empty());
}

// Each property is read under its own protection, so one bad value costs only that property and
// neither the ones after it nor the event itself.
TEST_F(AnalyticsLogEventLibraryTest, ADamagedSavedValueIsLoggedAndSkippedAndTheEventStillGoesOut) {
    // With nothing marked as sent, every readable property is due, which lets the count below tell
    // exactly which one is missing.
    AnalyticsSetUserProperty::ResetForTests();
    DataSystem::OpenGameDI::IncreaseNumberOfTimeOpenGame();
    // Text is written into the node that holds the coin balance, so reading it as a number throws.
    Morvane::SaveGameSystem::SaveGame::Default()["money"]["coin"]->SetString(
        "lots");  // a coin balance that is not a number
    ClearRecords();
    // This operation sends two events, so the properties are refreshed twice. The damaged balance
    // fails both times, but the other properties go out in the first refresh only, being unchanged
    // in the second.
    Library::WinCampLevel(3);
    EXPECT_EQ(Events(),
              (Strings{R"(LogEvent("win_level", "level", "003"))", R"(LogEvent("level_003_win"))"}));
    // One log per refresh: each of the two events refreshed first.
    EXPECT_EQ(log.Texts(LogLevel::Exception),
              (Strings{"Node value is not number", "Node value is not number"}));
    const Strings properties = Properties();
    // Eleven properties less the balance leaves ten. The total is still among them, so it does not
    // depend on the damaged balance. Stopping here on a mismatch protects the indexing below.
    ASSERT_EQ(properties.size(), 10u) << "every property but the coin balance";
    // Index 3 would normally hold the coin balance. Finding coin_consumed right after
    // login_day_count shows that the loop went on past the failure and kept the table order.
    EXPECT_EQ(properties[2], R"(SetUserProperty("login_day_count", "1"))");
    EXPECT_EQ(properties[3], R"(SetUserProperty("coin_consumed", "0"))");
    // The start-up sequence's own call is not stopped either.
    EXPECT_NO_THROW(AnalyticsSetUserProperty::SetAll());
}

// The flags are what keeps the two count milestones from being sent again, so they have to outlive
// the process.
TEST_F(AnalyticsLogEventLibraryTest, MilestoneFlagsAreSavedUnderAnalyticsAndSurviveARestart) {
    EXPECT_FALSE(AnalyticsDI::IsEvent10Fired());
    EXPECT_FALSE(AnalyticsDI::IsEvent15Fired());
    // The send operation sets the flag itself, so callers need no second step, and each operation
    // sets only its own: after this one the 15 flag is still false.
    Library::TundrelAttribution10Inters();
    EXPECT_TRUE(AnalyticsDI::IsEvent10Fired());
    EXPECT_FALSE(AnalyticsDI::IsEvent15Fired());
    Library::TundrelAttribution15Ads();
    // Everything checked from here on comes from the reopened save and not from values held in
    // memory.
    Reopen();
    // Reading the raw node pins the key names, and the false default makes a missing node fail the
    // check.
    EXPECT_TRUE(Saved({"analytics", "event10fired"})->GetBool(false));
    EXPECT_TRUE(AnalyticsDI::IsEvent10Fired());
    EXPECT_TRUE(AnalyticsDI::IsEvent15Fired());
}

// Revenue events skip the analytics manager and therefore also its user-property refresh and its
// check that a manager exists.
TEST_F(AnalyticsLogEventLibraryTest, ARevenueRecordGoesStraightToTheSdkTwiceWithTheSameSixParameters) {
    Morvane::AdsSystem::OnAdsPaidData data{"fake", "Simulated", "Net A", "unit-7", "REWARDED", 0.0015, "USD"};
    // The recorder prints a double with six decimals, so 0.0015 appears as 0.001500. The record's
    // first field, "fake", has no parameter of its own.
    const std::string parameters =
        R"({"ad_platform": "Simulated", "ad_source": "Net A", "ad_unit_name": "unit-7", "ad_format": "REWARDED", )"
        R"("value": double 0.001500, "currency": "USD"})";
    Library::Backend_AdImpression(data);
    EXPECT_EQ(Events(), (Strings{"LogEvent(\"ad_impression\", " + parameters + ")",
                                 "LogEvent(\"ad_impression_abi\", " + parameters + ")"}));
    EXPECT_TRUE(Properties().empty()) << "no user-property refresh";
    // Whatever the manager's state: also without one.
    Morvane::AnalyticsSystem::AnalyticsManager::ResetForTests();
    // With the manager gone, only the direct path to the SDK can still record anything after this
    // point.
    ClearRecords();
    Library::Backend_AdImpression(data);
    Library::RewardSpin();
    // Both events are the revenue pair. RewardSpin goes through the manager, so it adds no third
    // event and leaves the error checked next.
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnalyticsManager Instance not exist"));
}

}  // namespace
