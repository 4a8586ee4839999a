// The bounded wait on a full-screen ad, on the virtual clock: an answer before
// the bound is passed on once; a token that never answers ends as refused
// with one log line after the bound, also when the facade counts a request
// the network never drew as a running show; an ad on screen for longer than
// the bound is not counted, so its own answer is what comes back; a destroyed
// host ends the wait without a call.

#include <gtest/gtest.h>

#include <vector>

#include "ads/core/AdsManager.h"
#include "ads/fake/FakeAdsViews.h"
#include "ads/formats/rewarded/RewardedTypes.h"
#include "game/level/AdShowWait.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "tests/game/GameServicesFixture.h"
#include "tests/support/SourceDir.h"

namespace LevelSystem {
namespace {

using Morvane::AdsSystem::AdsManager;
using Morvane::AdsSystem::ShowInterstitialResult;
using Morvane::AdsSystem::ShowRewardedResult;
using Token = Morvane::RxSystem::WaitToken<ShowInterstitialResult>;

class AdShowWaitTest : public gametest::GameServicesTest {
protected:
    // The shipped assets: the simulated network's own ad views.
    std::filesystem::path AssetsFolder() const override { return ::test::SourceDir() / "assets"; }
    void SetUp() override {
        GameServicesTest::SetUp();
        host = engine->CreateObject("Host")->AddComponent<platform::Behaviour>();
    }
    void Seconds(float seconds) {
        const float end = platform::Time::unscaledTime() + seconds;
        while (platform::Time::unscaledTime() < end) engine->RunFrame();
    }
    void Wait(std::shared_ptr<Token> token) {
        AdShowWait::Wait<ShowInterstitialResult>(
            *host, std::move(token), ShowInterstitialResult::Failed,
            [this](ShowInterstitialResult r) { results.push_back(r); }, "the test");
    }
    int BoundLines() const {
        return log.Count("The ad show for the test has not answered after 10 s: it counts as refused");
    }

    platform::Behaviour* host = nullptr;
    std::vector<ShowInterstitialResult> results;
};

TEST_F(AdShowWaitTest, AnAnswerBeforeTheBoundIsPassedOnOnce) {
    auto token = Token::Create();
    Wait(token);
    Seconds(2);
    EXPECT_TRUE(results.empty());
    token->SetResult(ShowInterstitialResult::Skipped);
    EXPECT_EQ(results, std::vector{ShowInterstitialResult::Skipped});
    Seconds(15);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(BoundLines(), 0);
}

TEST_F(AdShowWaitTest, AnAlreadyFinishedTokenAnswersAtOnce) {
    Wait(Token::CreateHasResulted(ShowInterstitialResult::NotEnoughCondition));
    EXPECT_EQ(results, std::vector{ShowInterstitialResult::NotEnoughCondition});
}

TEST_F(AdShowWaitTest, ATokenThatNeverAnswersEndsAsRefusedAfterTheBound) {
    auto token = Token::Create();
    Wait(token);
    Seconds(AdShowWait::maxSecondsWithoutAdShowing - 0.5f);
    EXPECT_TRUE(results.empty());
    Seconds(1);
    EXPECT_EQ(results, std::vector{ShowInterstitialResult::Failed});
    EXPECT_EQ(BoundLines(), 1);
    token->SetResult(ShowInterstitialResult::Skipped);  // a late answer changes nothing
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdShowWaitTest, ACanceledTokenCountsAsRefused) {
    auto token = Token::Create();
    Wait(token);
    token->Cancel();
    EXPECT_EQ(results, std::vector{ShowInterstitialResult::Failed});
}

TEST_F(AdShowWaitTest, AnAdOnScreenLongerThanTheBoundIsNotCountedAsRefused) {
    StartAds();
    network->showMode = Morvane::AdsSystem::FakeAds::FakeAdsShowMode::Normal;
    Seconds(2);  // the facade's first load
    auto token = AdsManager::Interstitial().Show("in_game", "finish_level");
    Wait(token);
    Seconds(1);
    ASSERT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
    Seconds(3 * AdShowWait::maxSecondsWithoutAdShowing);  // the player watches for a long time
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(BoundLines(), 0);
    auto* view = engine->FindObjectOfType<Morvane::AdsSystem::FakeAds::FakeAdsFullScreenUI>();
    ASSERT_NE(view, nullptr);
    view->buttonSkip.Lock()->onClick.Invoke();
    Seconds(1);
    EXPECT_EQ(results, std::vector{ShowInterstitialResult::Skipped});
}

TEST_F(AdShowWaitTest, TheBoundCountsOnlyTheTimeWithoutAnAdOnScreen) {
    StartAds();
    network->showMode = Morvane::AdsSystem::FakeAds::FakeAdsShowMode::Normal;
    Seconds(2);  // the facade's first load
    auto token = Token::Create();
    Wait(token);
    Seconds(6);
    auto other = AdsManager::Interstitial().Show("in_game", "finish_run");  // another ad takes the screen
    Seconds(20);  // counted: the 6 s before and the view's 0.5 s delay
    EXPECT_TRUE(results.empty());
    auto* view = engine->FindObjectOfType<Morvane::AdsSystem::FakeAds::FakeAdsFullScreenUI>();
    ASSERT_NE(view, nullptr);
    view->buttonSkip.Lock()->onClick.Invoke();
    Seconds(3);
    EXPECT_TRUE(results.empty());
    Seconds(1);
    EXPECT_EQ(results, std::vector{ShowInterstitialResult::Failed});
}

TEST_F(AdShowWaitTest, ARequestTheNetworkNeverPutsOnScreenIsBoundedThoughTheFacadeCountsItAsShowing) {
    StartAds();
    network->showMode = Morvane::AdsSystem::FakeAds::FakeAdsShowMode::Normal;
    network->delayShowAds = 1e6f;  // the network takes the show and never draws it
    Seconds(2);
    Wait(AdsManager::Interstitial().Show("in_game", "finish_level"));
    Seconds(1);
    ASSERT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
    Seconds(AdShowWait::maxSecondsWithoutAdShowing - 1.5f);
    EXPECT_TRUE(results.empty());
    Seconds(1);
    EXPECT_EQ(results, std::vector{ShowInterstitialResult::Failed});
    EXPECT_EQ(BoundLines(), 1);
}

TEST_F(AdShowWaitTest, ARewardedWaitUsesItsOwnRefusedResult) {
    auto token = Morvane::RxSystem::WaitToken<ShowRewardedResult>::Create();
    std::vector<ShowRewardedResult> got;
    AdShowWait::Wait<ShowRewardedResult>(
        *host, token, ShowRewardedResult::Failed, [&](ShowRewardedResult r) { got.push_back(r); },
        "a reward");
    Seconds(AdShowWait::maxSecondsWithoutAdShowing + 0.5f);
    EXPECT_EQ(got, std::vector{ShowRewardedResult::Failed});
}

TEST_F(AdShowWaitTest, ADestroyedHostEndsTheWaitWithoutACall) {
    auto token = Token::Create();
    Wait(token);
    engine->Destroy(host->gameObject());
    Seconds(AdShowWait::maxSecondsWithoutAdShowing + 1);
    token->SetResult(ShowInterstitialResult::Skipped);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(BoundLines(), 0);
}

}  // namespace
}  // namespace LevelSystem
