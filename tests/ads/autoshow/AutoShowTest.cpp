// The auto-show components on the virtual clock, over the mediation network
// and the simulated SDK: app-open at launch (time-out, an ad ready at 9 s),
// pause and resume (the launch attempt replaced, the resume attempt waiting
// for an interstitial to end), the banner at start and the remove-ads stream,
// the MRec on windows (the shared 1.5 s gap, the banner restored), the overlay
// over full-screen ads and the toast of a failed rewarded ad.

#include <gtest/gtest.h>

#include "ads/autoshow/AutoShowAppOpenAds.h"
#include "ads/autoshow/AutoShowBanner.h"
#include "ads/autoshow/AutoShowMRecAds.h"
#include "ads/autoshow/ShowingAdsOverlay.h"
#include "ads/autoshow/ToastWhenShowRewardAdsFailed.h"
#include "framework/toast/ToastMultiple.h"
#include "platform/core/SceneObject.h"
#include "reactive/SubscribeExtension.h"
#include "tests/ads/MediationFixture.h"

using namespace mediationtest;

namespace {

// A condition that refuses every show. It is a component, so a test attaches it to an object and
// adds it to a format's condition list.
class Refuse : public AdsCondition {
public:
    bool CanShow() override { return false; }
};

// Each test starts with an initialized facade and loads that stay pending until Loaded reports
// them. appOpenRequests counts app-open shows that got past validation, while Calls counts what
// reached the SDK, so a test can tell a request from an actual show.
class AutoShowTest : public MediationFixture {
public:
    void SetUp() override {
        MediationFixture::SetUp();
        service = StartMediationWithLoadsByHand();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a facade that is not initialized.
        ASSERT_TRUE(AdsManager::IsInitialized());
        engine->AdvanceSeconds(1.1f);  // the first load sweep has made the full-screen cells
        subs.push_back(Morvane::RxSystem::Subscribe(AdsManager::AppOpen().PhaseEvents.OnAfterValidate,
                                                    [this](const auto&) { ++appOpenRequests; }));
    }
    static void Loaded(platform::sdk::FullScreenAdSdkEvents& events, const std::string& unit) {
        // Plays the SDK's own load callback. The unit must be one that AddMediation set, such as
        // "inter-unit".
        events.onAdLoadedEvent.Invoke(unit, AdInfo{unit, "", "Net", 0});
    }
    std::size_t Calls(const char* call) { return Sdk().recorder().Count(call); }

    MediationAdsService* service = nullptr;
    int appOpenRequests = 0;
    std::vector<Morvane::RxSystem::DisposablePtr> subs;
};

TEST_F(AutoShowTest, TheLaunchAttemptTimesOutAfterTenSecondsOfRealTime) {
    engine->CreateObject("Auto App Open")->AddComponent<AutoShowAppOpenAds>();
    // 9.9 s stays just inside the ten-second limit; the next 0.8 s brings the total to 10.7 s,
    // which leaves room for the check that notices the time-out.
    engine->AdvanceSeconds(9.9f);
    EXPECT_FALSE(log.Contains("Auto Show AppOpenAds When Open App Timeout"));
    engine->AdvanceSeconds(0.8f);
    EXPECT_TRUE(log.Contains("Auto Show AppOpenAds When Open App Timeout"));
    EXPECT_EQ(appOpenRequests, 0);
    Loaded(Sdk().Events().appOpen, "appopen-unit");
    engine->AdvanceSeconds(2);
    EXPECT_EQ(appOpenRequests, 0);  // no later launch attempt
}

TEST_F(AutoShowTest, AnAdReadyAtNineSecondsIsShownAtTheNextCheck) {
    // The shown ad never ends by itself, so nothing but the launch attempt can change the outcome
    // during the test.
    Sdk().SetDefaultShow(AdShowScript::Of(AdShowOutcome::Never));
    auto* first = engine->CreateObject("Auto App Open")->AddComponent<AutoShowAppOpenAds>();
    // A Ref is used because this object is destroyed in the next frame: the Ref then tests false,
    // where a raw pointer would dangle.
    const platform::Ref<AutoShowAppOpenAds> second(
        engine->CreateObject("Second")->AddComponent<AutoShowAppOpenAds>());
    engine->RunFrame();
    EXPECT_EQ(AutoShowAppOpenAds::Instance(), first);
    EXPECT_FALSE(second);  // the second instance destroyed its object
    engine->AdvanceSeconds(9);
    Loaded(Sdk().Events().appOpen, "appopen-unit");
    // The total is now about 9.55 s, still under the ten-second limit, so the show comes from a
    // regular check and not from the time-out.
    engine->AdvanceSeconds(0.55f);
    EXPECT_EQ(Calls("ShowAppOpenAd"), 1u);
    EXPECT_FALSE(first->checkAndShowAdsWhenOpenAppCr.IsValid());
    // Running on to about 11.55 s passes the limit. With no time-out in the log, the attempt must
    // have ended when it showed the ad.
    engine->AdvanceSeconds(2);
    EXPECT_FALSE(log.Contains("Auto Show AppOpenAds When Open App Timeout"));
}

TEST_F(AutoShowTest, APauseReplacesTheLaunchAttemptAndTheResumeAttemptWaitsForTheInterstitialToEnd) {
    Sdk().SetDefaultShow(AdShowScript::Of(AdShowOutcome::Never));  // the test closes ads by hand
    auto* autoShow = engine->CreateObject("Auto App Open")->AddComponent<AutoShowAppOpenAds>();
    engine->AdvanceSeconds(3);
    engine->SendApplicationPause(true);
    // No frame has run since the pause, so the handle must be released inside the pause handling
    // itself.
    EXPECT_FALSE(autoShow->checkAndShowAdsWhenOpenAppCr.IsValid());
    // With the app-open ad ready, a launch attempt still alive would show it within the next
    // second, so zero requests proves it was cancelled.
    Loaded(Sdk().Events().appOpen, "appopen-unit");
    Loaded(Sdk().Events().interstitial, "inter-unit");
    engine->AdvanceSeconds(1);
    EXPECT_EQ(appOpenRequests, 0);  // the launch attempt is gone
    AdsManager::Interstitial().Show();
    ASSERT_TRUE(AdsManager::IsShowingAnyFullScreenAds());

    engine->SendApplicationPause(false);
    // The app-open ad is ready, yet the attempt keeps waiting and its handle stays valid, because
    // the interstitial still holds the screen.
    engine->AdvanceSeconds(2);
    EXPECT_EQ(appOpenRequests, 0);
    EXPECT_TRUE(autoShow->checkAndShowAdsEveryTimeResumeAppCr.IsValid());
    // The events are raised in the order of a real show, displayed and then hidden. Hiding is what
    // frees the screen for the waiting attempt.
    Sdk().Events().interstitial.onAdDisplayedEvent.Invoke("inter-unit", AdInfo{});
    Sdk().Events().interstitial.onAdHiddenEvent.Invoke("inter-unit", AdInfo{});
    engine->AdvanceSeconds(0.3f);
    EXPECT_EQ(appOpenRequests, 1);
    EXPECT_EQ(Calls("ShowAppOpenAd"), 1u);
    // One resume gives one request; the extra 2 s would reveal an attempt that goes on checking
    // after its show.
    engine->AdvanceSeconds(2);
    EXPECT_EQ(appOpenRequests, 1);
}

TEST_F(AutoShowTest, WithResumeShowingOffThePauseLeavesTheLaunchAttemptRunning) {
    auto* autoShow = engine->CreateObject("Auto App Open")->AddComponent<AutoShowAppOpenAds>();
    autoShow->showEveryTimeResumeApp = false;
    engine->AdvanceSeconds(3);
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    EXPECT_TRUE(autoShow->checkAndShowAdsWhenOpenAppCr.IsValid());
    EXPECT_FALSE(autoShow->checkAndShowAdsEveryTimeResumeAppCr.IsValid());
    Loaded(Sdk().Events().appOpen, "appopen-unit");
    // About 3.6 s have passed, well inside the ten-second limit, so this request comes from the
    // launch attempt that outlived the pause.
    engine->AdvanceSeconds(0.6f);
    EXPECT_EQ(appOpenRequests, 1);
}

TEST_F(AutoShowTest, TheBannerShowsAtStartAndEveryRemoveAdsEmissionHidesItAgain) {
    // Replaces the fixture's never-ending loads before the banner is created, so that the banner
    // loads and shows without help from the test.
    Sdk().SetDefaultLoad(AdLoadScript::Loaded());
    engine->CreateObject("Auto Banner")->AddComponent<AutoShowBanner>();
    engine->RunFrames(3);
    ASSERT_EQ(Calls("CreateBanner"), 1u);
    EXPECT_EQ(Sdk().recorder().Calls("CreateBanner")[0].args[1],
              platform::sdk::Arg(std::string("BottomCenter")));
    EXPECT_TRUE(Sdk().BannerView("banner-unit")->visible);
    AdsDI::SetRemovedAdsForeverStatus(true);
    EXPECT_FALSE(Sdk().BannerView("banner-unit")->visible);
    AutoShowBanner::ShowBanner();
    EXPECT_TRUE(Sdk().BannerView("banner-unit")->visible);
    // The status is already true. The stream must emit equal values again, or the banner shown by
    // hand above would stay visible.
    AdsDI::SetRemovedAdsForeverStatus(true);
    EXPECT_FALSE(Sdk().BannerView("banner-unit")->visible);
    EXPECT_EQ(Calls("HideBanner"), 2u);
}

TEST_F(AutoShowTest, WindowsShareTheGapBetweenMRecsAndTheBannerComesBack) {
    Sdk().SetDefaultLoad(AdLoadScript::Loaded());
    AutoShowBanner::ShowBanner();
    ASSERT_TRUE(Sdk().BannerView("banner-unit")->visible);
    int mRecRequests = 0;
    subs.push_back(Morvane::RxSystem::Subscribe(AdsManager::MRec().PhaseEvents.OnAfterValidate,
                                                [&](const auto&) { ++mRecRequests; }));
    auto makeWindow = [&](const char* name, MRecPosition position) {
        platform::SceneObject* o = engine->CreateObject(name);
        // The object is inactive while it is put together, so position is set before activation
        // starts the component's work.
        o->SetActive(false);
        auto* w = o->AddComponent<Morvane::WindowSystem::Window>();
        auto* m = o->AddComponent<AutoShowMRecAds>();
        m->position = position;
        return std::make_pair(w, m);
    };
    auto [windowA, mRecA] = makeWindow("Window A", MRecPosition::TopRight);
    auto [windowB, mRecB] = makeWindow("Window B", MRecPosition::Centered);
    // The fixture has already run 1.1 s, so this brings the clock to about 1.6 s, just past the
    // gap counted from a last hide time of 0.
    engine->AdvanceSeconds(0.5f);  // more than 1.5 s since the start, when no MRec had been hidden yet

    windowA->gameObject()->SetActive(true);
    EXPECT_EQ(mRecA->window.Lock(), windowA);  // found at creation
    windowA->OpenImmediate();
    engine->RunFrames(2);
    EXPECT_EQ(mRecRequests, 1);
    EXPECT_TRUE(mRecA->isShowing);
    // The banner was visible when the MRec took over. This flag remembers that, so closing the
    // window brings back only a banner that was there before.
    EXPECT_TRUE(mRecA->needShowBannerWhenEndShowMRec);
    EXPECT_FALSE(Sdk().BannerView("banner-unit")->visible);
    ASSERT_TRUE(Sdk().MRecView("mrec-unit"));
    EXPECT_EQ(Sdk().MRecView("mrec-unit")->position, platform::sdk::AdViewPosition::TopRight);
    EXPECT_TRUE(Sdk().MRecView("mrec-unit")->visible);

    windowA->CloseImmediate();  // its close event hides the MRec and asks for the banner again
    EXPECT_FALSE(mRecA->isShowing);
    EXPECT_FALSE(Sdk().MRecView("mrec-unit")->visible);
    EXPECT_TRUE(Sdk().BannerView("banner-unit")->visible);
    const float hiddenAt = AutoShowMRecAds::lastTimeEndShowMRec;
    EXPECT_NEAR(hiddenAt, Now(), 0.02f);

    // Window B is activated but not opened, which is enough to start its request. Its component
    // reads the static hide time written by window A's.
    windowB->gameObject()->SetActive(true);
    // The two steps straddle the gap of 1.5 s: at 1.4 s after the hide the request still waits,
    // and at 1.6 s it has been made.
    engine->AdvanceSeconds(1.4f);
    EXPECT_EQ(mRecRequests, 1);  // within the shared gap
    engine->AdvanceSeconds(0.2f);
    EXPECT_EQ(mRecRequests, 2);
    EXPECT_TRUE(mRecB->isShowing);
    // The start of a scene transition hides the MRec at once, although window B was never closed.
    Morvane::SceneTransitionerSystem::SceneTransitionerEvents::Event::onTransitionStart.Emit("Game");
    EXPECT_FALSE(mRecB->isShowing);
    EXPECT_TRUE(log.Contains("Hide MRec"));
    // Twice the gap passes, so a component that asked again after being hidden would have raised
    // the count.
    engine->AdvanceSeconds(3);
    EXPECT_EQ(mRecRequests, 2);  // asked once per enabling
}

TEST_F(AutoShowTest, TheOverlayCoversAFullScreenAdAndAnyAfterShowClosesIt) {
    Sdk().SetDefaultShow(AdShowScript::Of(AdShowOutcome::Never));
    auto* overlay = engine->CreateObject("Overlay")->AddComponent<ShowingAdsOverlay>();
    engine->RunFrame();
    Loaded(Sdk().Events().interstitial, "inter-unit");
    AdsManager::Interstitial().Show();
    // The overlay UI appears with the first full-screen show, so it is looked up only after Show
    // has been called.
    ShowingAdsOverlayUI* ui = overlay->showingAdsOverlayUI.Lock();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->transform()->parent(), overlay->transform());
    EXPECT_TRUE(ui->gameObject()->activeFlag());
    const float before = ui->loadingIcon.Lock()->localEulerAngles().z;
    engine->AdvanceSeconds(0.25f);
    EXPECT_NE(ui->loadingIcon.Lock()->localEulerAngles().z, before);

    // The refused show still raises its after-show event, and the overlay closes on that even
    // though the interstitial has not ended.
    AdsManager::Rewarded().Show();  // refused with Pending: another ad is showing
    EXPECT_FALSE(ui->gameObject()->activeFlag());
    Sdk().Events().interstitial.onAdHiddenEvent.Invoke("inter-unit", AdInfo{});
    engine->RunFrames(2);
    EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
    AdsManager::Interstitial().Show();  // nothing ready: refused, the overlay stays closed
    EXPECT_FALSE(ui->gameObject()->activeFlag());
}

TEST_F(AutoShowTest, AFailedRewardedShowToastsAndARefusalForConditionsDoesNot) {
    engine->CreateObject("Toast When Failed")->AddComponent<ToastWhenShowRewardAdsFailed>();
    engine->RunFrame();
    auto* refuse = engine->CreateObject("Refuse")->AddComponent<Refuse>();
    AdsManager::Rewarded().listCondition.emplace_back(refuse);
    // No rewarded ad is loaded either, so both reasons for refusal hold here. The missing toast
    // shows that the condition is the one reported.
    AdsManager::Rewarded().Show("shop", "coin");
    engine->RunFrame();
    EXPECT_EQ(Morvane::ToastSystem::ToastMultiple::Instance()->m_listViewMessageShowing.size(), 0u);
    // With the condition gone, the same call fails only for want of a loaded ad, which is the case
    // that must raise a toast.
    AdsManager::Rewarded().listCondition.clear();
    AdsManager::Rewarded().Show("shop", "coin");  // nothing loaded: NoAdsServiceReady
    engine->RunFrame();
    auto* toast = Morvane::ToastSystem::ToastMultiple::Instance();
    ASSERT_EQ(toast->m_listViewMessageShowing.size(), 1u);
    EXPECT_EQ(toast->m_textMessage.Lock()->text(), "广告现在不可用，请稍后再试");
}

}  // namespace
