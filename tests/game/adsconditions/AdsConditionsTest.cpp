// The game's show conditions: each as a table of saved data, remote-config
// values and ad end times with its answer, and format managers refusing a
// show with NotEnoughCondition on a condition's answer.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ads/policy/AdsDI.h"
#include "game/adsconditions/AdsConditionEnableBanner.h"
#include "game/adsconditions/AdsConditionEnableMRec.h"
#include "game/adsconditions/AdsConditionInterAdsPerLevel.h"
#include "game/adsconditions/AdsConditionMinimumLevel.h"
#include "game/adsconditions/AdsConditionNumberTimeOpenGame.h"
#include "game/adsconditions/AdsConditionRemovedAdsForever.h"
#include "game/adsconditions/AppOpenAdsConditionTime.h"
#include "game/adsconditions/AppOpenAdsConfig.h"
#include "game/adsconditions/InterstitialConditionTime.h"
#include "game/campaign/LevelDI.h"
#include "game/data/OpenGameDI.h"
#include "tests/game/GameServicesFixture.h"

namespace {

using namespace Morvane::AdsSystem;
using Morvane::RemoteConfigSystem::ConfigObject;
using Morvane::RemoteConfigSystem::RemoteConfigManager;

// A remote value as the key table serves it before a fetch.
void Remote(const std::string& key, ConfigObject value) {
    // Removing first means the new value replaces one already declared under the key. It then
    // stays in force for later cases until it is replaced or the statics are reset.
    RemoteConfigManager::RemoveDefaultConfig(key);
    RemoteConfigManager::AddDefaultConfig(key, std::move(value));
}

// The end time of a successful show `secondsAgo` seconds of real time ago,
// exact to the float the conditions compute with.
float EndedAgo(float secondsAgo) {
    // Read once, so that both loops measure against the same moment. The result is exact only
    // while CurrentRealTime still returns this value when a condition asks.
    const float now = AdsManager::CurrentRealTime();
    // The subtraction rounds, so now - end can miss secondsAgo by a float step, which would turn
    // an age of exactly 60 into one just below the limit. The loops move end one representable
    // value at a time until the difference fits. With now at 2.5 and 60 s, end is -57.5 and no
    // step is needed; a negative end is fine, as the difference is what counts.
    float end = now - secondsAgo;
    while (now - end < secondsAgo) end = std::nextafter(end, -std::numeric_limits<float>::infinity());
    while (now - end > secondsAgo) end = std::nextafter(end, std::numeric_limits<float>::infinity());
    return end;
}

// The attempt count can be raised by one or reset, but not set directly. Going from 2 to 1
// therefore resets first and then counts up. A target below what the reset leaves would keep the
// first loop running forever.
void SetLevel(int level, int attempts) {
    DataSystem::LevelDI::SetCurrentLevel(level);
    while (DataSystem::LevelDI::GetAttemptNumber() > attempts) DataSystem::LevelDI::ResetAttemptNumber();
    while (DataSystem::LevelDI::GetAttemptNumber() < attempts) DataSystem::LevelDI::IncreaseAttemptNumber();
}

class AdsConditionsTest : public gametest::GameServicesTest {
protected:
    // The base SetUp comes first because it resets the statics and makes the engine that StartAds
    // and the conditions need. The conditions are not attached to a format manager here; a test
    // either asks them directly or fills a listCondition.
    void SetUp() override {
        GameServicesTest::SetUp();
        StartAds();
        engine->AdvanceSeconds(2);
        platform::SceneObject* o = engine->CreateObject("Ads Conditions");
        interTime = o->AddComponent<InterstitialConditionTime>();
        minimumLevel = o->AddComponent<AdsConditionMinimumLevel>();
        perLevel = o->AddComponent<AdsConditionInterAdsPerLevel>();
        appOpenConfig = o->AddComponent<AppOpenAdsConfig>();
        appOpenTime = o->AddComponent<AppOpenAdsConditionTime>();
        openCount = o->AddComponent<AdsConditionNumberTimeOpenGame>();
        banner = o->AddComponent<AdsConditionEnableBanner>();
        mRec = o->AddComponent<AdsConditionEnableMRec>();
        removed = o->AddComponent<AdsConditionRemovedAdsForever>();
    }
    InterstitialConditionTime* interTime = nullptr;
    AdsConditionMinimumLevel* minimumLevel = nullptr;
    AdsConditionInterAdsPerLevel* perLevel = nullptr;
    AppOpenAdsConfig* appOpenConfig = nullptr;
    AppOpenAdsConditionTime* appOpenTime = nullptr;
    AdsConditionNumberTimeOpenGame* openCount = nullptr;
    AdsConditionEnableBanner* banner = nullptr;
    AdsConditionEnableMRec* mRec = nullptr;
    AdsConditionRemovedAdsForever* removed = nullptr;
};

// One row of the table: arrange changes the shared state, ask then queries one condition, and
// answer is the expected result.
struct ConditionCase {
    const char* name;
    std::function<void()> arrange;
    std::function<bool()> ask;
    bool answer;
};

// The rows share one save, one config table and one set of end times, and nothing is undone
// between them. Rows with an empty arrange depend on what earlier rows left behind, so moving or
// removing a row can change later answers.
TEST_F(AdsConditionsTest, EachConditionAnswersFromSavedDataRemoteValuesAndEndTimes) {
    auto& inter = AdsManager::Interstitial();
    auto& rewarded = AdsManager::Rewarded();
    auto& appOpen = AdsManager::AppOpen();
    // Takes the ages in the order interstitial, rewarded, app-open. The rows pass 999 for a format
    // that should not be the one to refuse.
    auto times = [&](float interAgo, float rewardedAgo, float appOpenAgo) {
        inter.LastRealTimeEndShowSuccess = EndedAgo(interAgo);
        rewarded.LastRealTimeEndShowSuccess = EndedAgo(rewardedAgo);
        appOpen.LastRealTimeEndShowSuccess = EndedAgo(appOpenAgo);
    };
    // Never shown is just an end time of -999, so it still has a finite age. At a clock of 5 s
    // that age is 1004 s, which meets an interval of 999 but not one of 1100. The 1100 row holds
    // only while the clock is below 101 s.
    auto never = [&] {
        inter.LastRealTimeEndShowSuccess = rewarded.LastRealTimeEndShowSuccess =
            appOpen.LastRealTimeEndShowSuccess = -999;
    };
    auto interTimeAsk = [this] { return interTime->CanShow(); };
    auto level = [this] { return minimumLevel->CanShow(); };
    auto attempt = [this] { return perLevel->CanShow(); };
    auto aoaConfig = [this] { return appOpenConfig->CanShow(); };
    auto aoaTime = [this] { return appOpenTime->CanShow(); };
    auto opens = [this] { return openCount->CanShow(); };
    auto bannerAsk = [this] { return banner->CanShow(); };
    auto mRecAsk = [this] { return mRec->CanShow(); };
    auto removedAsk = [this] { return removed->CanShow(); };
    // Values sit on both sides of each limit: level 2 against 3 for a minimum of 3, and 29.9 s
    // against 30 s for the app-open interval. The app start count grows by one per increasing row:
    // 1 fails the minimum of 2, 2 meets it, and the same 2 fails once the minimum is 3. Banner and
    // MRec read one switch and expect opposite answers.
    const std::vector<ConditionCase> cases = {
        {"inter interval default 0, never shown", never, interTimeAsk, true},
        {"inter interval default 0, just ended", [&] { times(0, 0, 0); }, interTimeAsk, true},
        {"inter interval 60, ended 59.5 s ago",
         [&] {
             // This interval also serves the next two rows. An age of exactly 60 s is expected to
             // pass, so the limit is inclusive.
             Remote("inter_interval", 60);
             times(59.5f, 999, 999);
         },
         interTimeAsk, false},
        {"inter interval 60, ended 60 s ago", [&] { times(60, 999, 999); }, interTimeAsk, true},
        {"inter interval 60, never shown", never, interTimeAsk, true},
        {"inter interval 999, never shown",
         [&] {
             // The end times set here are reused by the 1100 row, which changes the interval
             // alone.
             Remote("inter_interval", 999);
             never();
         },
         interTimeAsk, true},
        {"inter interval 1100, never shown", [&] { Remote("inter_interval", 1100); }, interTimeAsk, false},
        {"level 1 of a fresh save, default minimum 3", [] {}, level, false},
        {"level 2, default minimum 3", [] { SetLevel(2, 0); }, level, false},
        {"level 3, default minimum 3", [] { SetLevel(3, 0); }, level, true},
        {"level 3, minimum 5", [] { Remote("inter_min_level_show", 5); }, level, false},
        {"level 5, minimum 5", [] { SetLevel(5, 0); }, level, true},
        {"no attempt yet", [] { SetLevel(5, 0); }, attempt, true},
        {"first attempt", [] { SetLevel(5, 1); }, attempt, true},
        {"second attempt", [] { SetLevel(5, 2); }, attempt, false},
        {"won: attempts back to 0", [] { SetLevel(6, 0); }, attempt, true},
        {"app-open switch default on", [] {}, aoaConfig, true},
        {"app-open switch off", [] { Remote("enable_app_open_ads", false); }, aoaConfig, false},
        {"app-open, nothing shown yet", never, aoaTime, true},
        {"app-open, all three 30 s ago", [&] { times(30, 30, 30); }, aoaTime, true},
        {"app-open, a rewarded ad 10 s ago", [&] { times(999, 10, 999); }, aoaTime, false},
        {"app-open, an interstitial 29 s ago", [&] { times(29, 999, 999); }, aoaTime, false},
        {"app-open, an app-open 29.9 s ago", [&] { times(999, 999, 29.9f); }, aoaTime, false},
        {"app-open interval 5, all 10 s ago",
         [&] {
             // An age of 10 s was refused under the default interval, so a yes here shows that the
             // remote value is used.
             Remote("app_open_ads_interval", 5);
             times(10, 10, 10);
         },
         aoaTime, true},
        {"fresh save: no app start counted", [] {}, opens, false},
        {"first app start, default minimum 2", [] { DataSystem::OpenGameDI::IncreaseNumberOfTimeOpenGame(); },
         opens, false},
        {"second app start", [] { DataSystem::OpenGameDI::IncreaseNumberOfTimeOpenGame(); }, opens, true},
        {"second app start, minimum 3", [] { Remote("app_open_ads_min_number_of_time_open_game", 3); }, opens,
         false},
        {"banner, MRec switch default on", [] {}, bannerAsk, false},
        {"MRec, MRec switch default on", [] {}, mRecAsk, true},
        {"banner, MRec switch off", [] { Remote("enable_MRec_ads", false); }, bannerAsk, true},
        {"MRec, MRec switch off", [] {}, mRecAsk, false},
        {"ads not removed", [] {}, removedAsk, true},
        {"ads removed for good", [] { AdsDI::SetRemovedAdsForeverStatus(true); }, removedAsk, false},
        {"removal set back by the cheat", [] { AdsDI::SetRemovedAdsForeverStatus(false); }, removedAsk, true},
    };
    // EXPECT_EQ does not stop the test, so after a failure the remaining rows still run on the
    // state they rely on. The trace puts the row's name into the failure message.
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(c.ask(), c.answer);
    }
}

TEST_F(AdsConditionsTest, FormatManagersRefuseWithNotEnoughConditionOnTheConditionsAnswer) {
    auto& inter = AdsManager::Interstitial();
    // The steps below make one of these conditions fail at a time, so each refusal can be traced
    // to its condition.
    inter.listCondition = {minimumLevel, perLevel, removed};
    // Level 2 is under the default minimum of 3, while a first attempt and ads not removed would
    // both pass.
    SetLevel(2, 1);
    EXPECT_EQ(inter.Show("in_game", "finish_level")->Result(), ShowInterstitialResult::NotEnoughCondition);
    SetLevel(3, 1);
    auto shown = inter.Show("in_game", "finish_level");
    engine->RunFrame();
    // Skipped is how the simulated interstitial ends, so here it proves that the conditions let
    // the show through.
    EXPECT_EQ(shown->Result(), ShowInterstitialResult::Skipped);
    SetLevel(3, 2);  // the second attempt at the level
    EXPECT_EQ(inter.Show("in_game", "finish_run")->Result(), ShowInterstitialResult::NotEnoughCondition);
    // Level 4 on a first attempt satisfies the other two conditions, which leaves the removal flag
    // as the reason to refuse.
    SetLevel(4, 1);
    AdsDI::SetRemovedAdsForeverStatus(true);
    EXPECT_EQ(inter.Show("in_game", "finish_level")->Result(), ShowInterstitialResult::NotEnoughCondition);

    auto& appOpen = AdsManager::AppOpen();
    appOpen.listCondition = {appOpenConfig, appOpenTime, openCount};
    // A count of 1 is below the default minimum of 2, which is enough to refuse the show.
    DataSystem::OpenGameDI::IncreaseNumberOfTimeOpenGame();  // the first app start
    EXPECT_EQ(appOpen.Show()->Result(), ShowAppOpenResult::NotEnoughCondition);
    // The count now meets the minimum, so the next refusal has to come from the rewarded ad: 10 s
    // is less than the default 30 s.
    DataSystem::OpenGameDI::IncreaseNumberOfTimeOpenGame();
    AdsManager::Rewarded().LastRealTimeEndShowSuccess = EndedAgo(10);  // a rewarded ad 10 s ago
    EXPECT_EQ(appOpen.Show()->Result(), ShowAppOpenResult::NotEnoughCondition);
    AdsManager::Rewarded().LastRealTimeEndShowSuccess = EndedAgo(30);
    // The interstitial was shown earlier in this test, so its end time is set as well. Ages of 30
    // and 31 s both meet the interval.
    AdsManager::Interstitial().LastRealTimeEndShowSuccess = EndedAgo(31);
    auto appOpenShown = appOpen.Show();
    // No frame has run since Show, so the task may still be open. IsFinished is tested first so
    // that Result is not read from an unfinished task; an open task also counts as not refused.
    EXPECT_FALSE(appOpenShown->IsFinished() &&
                 appOpenShown->Result() == ShowAppOpenResult::NotEnoughCondition);

    auto& bannerManager = AdsManager::Banner();
    bannerManager.listCondition = {banner, removed};
    // The flag was set for the interstitial above. Left on, it would refuse the banner too and
    // hide whether the MRec switch did.
    AdsDI::SetRemovedAdsForeverStatus(false);
    auto bannerShown = bannerManager.Show(std::string(), bannerManager.defaultPosition,
                                          bannerManager.defaultSize, std::nullopt);
    // ASSERT ends the test here if the task is still open, before Result is read. A refusal is
    // expected to be finished on return, without a frame.
    ASSERT_TRUE(bannerShown->IsFinished());
    EXPECT_EQ(bannerShown->Result(), ShowBannerResult::NotEnoughCondition) << "the MRec switch is on";
}

}  // namespace
