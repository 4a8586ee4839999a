// The mediation network across the SDK's threads: an initialized event from a
// worker thread is handed to the main thread and the start finishes; revenue
// events from workers are forwarded on the main thread, and after the network
// is destroyed the next one removes the seven handlers and emits nothing; a
// cell's load reported from a worker, also after its SDK was released; a
// reward reported on an SDK thread after the close; a hide on the main thread
// while the SDK thread shows the banner it has just loaded.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "reactive/SubscribeExtension.h"
#include "tests/ads/MediationFixture.h"

using namespace mediationtest;

namespace {

class MediationThreadedTest : public MediationFixture {
public:
    // Frames with short real pauses until the condition holds (at most about two seconds).
    template <class F>
    bool Settle(F condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Spins (bounded, about two seconds) until the condition holds, without running frames.
    template <class F>
    static bool WaitFor(F condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!condition() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
        return condition();
    }
    std::size_t RevenueHandlers() {
        auto& e = Sdk().Events();
        return e.banner.onAdRevenuePaidEvent.Count() + e.interstitial.onAdRevenuePaidEvent.Count() +
               e.rewarded.onAdRevenuePaidEvent.Count() + e.appOpen.onAdRevenuePaidEvent.Count() +
               e.mRec.onAdRevenuePaidEvent.Count() + e.crossPromoRevenuePaidEvent.Count() +
               e.rewardedInterstitialRevenuePaidEvent.Count();
    }
};

TEST_F(MediationThreadedTest, AnInitializedEventFromAWorkerThreadStillRunsTheConsentStepOnTheMainThread) {
    Sdk().Script("InitializeSdk",
                 CallScript{Outcome::Ok("doesNotApply"), Delivery::FromWorker(std::chrono::milliseconds(5))});
    MediationAdsService* service = AddMediation();
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> callbackOnMain{false};
    auto token = service->InitializeFromExternal(
        [&](const SdkConfiguration&) { callbackOnMain = std::this_thread::get_id() == mainThread; });
    ASSERT_TRUE(Settle([&] { return token->IsFinished(); }));
    EXPECT_TRUE(token->HasResulted());
    EXPECT_TRUE(service->initializeWt->Result());
    EXPECT_TRUE(callbackOnMain);
    EXPECT_FALSE(log.Contains("Only call RunCoroutine in main thread"));
}

TEST_F(MediationThreadedTest, RevenueFromWorkersIsForwardedAndAfterTheNetworkIsGoneTheHandlersAreRemoved) {
    Sdk().SetConsentDialogState(ConsentDialogState::DoesNotApply);
    MediationAdsService* service = AddMediation();
    service->InitializeFromExternal();
    ASSERT_EQ(RevenueHandlers(), 7u);
    std::vector<OnAdsPaidData> records;
    auto sub = Morvane::RxSystem::Subscribe(AdsManager::Events().OnAdsPaid,
                                            [&](const OnAdsPaidData& d) { records.push_back(d); });

    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::thread worker([&] {
        while (!stop) {
            Sdk().SimulateRevenuePaid("INTER", "inter-unit", 0.01);
            ++sent;
        }
    });
    ASSERT_TRUE(Settle([&] { return sent > 20; }));
    engine->Destroy(service->gameObject());  // on the main thread while revenue keeps coming
    engine->RunFrame();
    ASSERT_TRUE(Settle([&] { return RevenueHandlers() == 0; }));
    stop = true;
    worker.join();
    engine->RunFrames(2);
    const std::size_t forwarded = records.size();
    EXPECT_GT(forwarded, 0u);
    EXPECT_LT(forwarded, static_cast<std::size_t>(sent.load()));
    Sdk().SimulateRevenuePaid("BANNER", "banner-unit", 0.01);
    engine->RunFrames(2);
    EXPECT_EQ(records.size(), forwarded);
    EXPECT_EQ(records.front().adsFormat, "INTER");
}

TEST_F(MediationThreadedTest,
       ARevenueEventFromAWorkerAfterTheNetworkIsFreedRemovesTheHandlersAndEmitsNothing) {
    Sdk().SetConsentDialogState(ConsentDialogState::DoesNotApply);
    MediationAdsService* service = AddMediation();
    service->InitializeFromExternal();
    int records = 0;
    auto sub = Morvane::RxSystem::Subscribe(AdsManager::Events().OnAdsPaid,
                                            [&](const OnAdsPaidData&) { ++records; });
    engine->Destroy(service->gameObject());
    engine->RunFrames(2);  // the component is gone from memory
    ASSERT_EQ(RevenueHandlers(), 7u);
    Sdk().SimulateRevenuePaid("MREC", "mrec-unit", 0.2, Delivery::FromWorker());
    ASSERT_TRUE(Settle([&] { return RevenueHandlers() == 0; }));
    engine->RunFrames(2);
    EXPECT_EQ(records, 0);
}

TEST_F(MediationThreadedTest, ALoadReportedFromAWorkerMakesTheCellReady) {
    Sdk().SetConsentDialogState(ConsentDialogState::DoesNotApply);
    Sdk().ScriptLoad("inter-unit",
                     platform::sdk::AdLoadScript::Loaded(Delivery::FromWorker(std::chrono::milliseconds(2))));
    MediationAdsService* service = AddMediation();
    AddFacade({service});
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsInitialized(); }));
    AdsManager::Interstitial().Load("default");
    ASSERT_TRUE(Settle([] { return AdsManager::Interstitial().IsReady("default"); }));
}

TEST_F(MediationThreadedTest, AnAnswerFromAWorkerAfterItsSdkWasReleasedStillReachesItsCell) {
    auto first = std::make_shared<SimulatedMediationSdk>();
    first->SetConsentDialogState(ConsentDialogState::DoesNotApply);
    first->SetDefaultLoad(AdLoadScript::Never());
    platform::sdk::MediationSdk::Install(first);
    MediationAdsService* service = AddMediation();
    AddFacade({service});
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsInitialized(); }));
    first->ScriptLoad("inter-unit",
                      AdLoadScript::Loaded(Delivery::FromWorker(std::chrono::milliseconds(30))));
    AdsManager::Interstitial().Load("default");
    platform::sdk::MediationSdk::Install(nullptr);
    first.reset();  // released before its worker answers
    ASSERT_TRUE(Settle([] { return AdsManager::Interstitial().IsReady("default"); }));
}

// The SDK reports the close, then the reward, on its own thread: the reward
// lands inside the close window and the show ends Finished.
TEST_F(MediationThreadedTest, ARewardReportedOnAnSdkThreadAfterTheCloseFinishesTheShow) {
    StartMediationWithLoadsByHand();
    ASSERT_TRUE(AdsManager::IsInitialized());
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Sdk().ScriptLoad("rewarded-unit", AdLoadScript::Loaded(Delivery::FromWorker()));
        Sdk().ScriptShow("rewarded-unit",
                         AdShowScript::Of(AdShowOutcome::HiddenThenReward,
                                          Delivery::FromWorker(std::chrono::milliseconds(2))));
        AdsManager::Rewarded().Load("default");
        ASSERT_TRUE(Settle([] { return AdsManager::Rewarded().IsReady("default"); }));
        auto token = AdsManager::Rewarded().Show();
        ASSERT_TRUE(Settle([&] { return token->IsFinished(); }));
        EXPECT_EQ(token->Result(), ShowRewardedResult::Finished);
    }
}

// The SDK loads the banner on its thread, and the cell asks it to show the
// view there; the main thread hides the banner before that show has taken
// effect (the SDK's show call is held until the hide has returned). The
// banner ends hidden, and later shows and hides still work.
TEST_F(MediationThreadedTest, AHideBeforeTheSdkThreadsShowTakesEffectLeavesTheBannerHidden) {
    StartMediationWithLoadsByHand();
    ASSERT_TRUE(AdsManager::IsInitialized());
    Sdk().ScriptLoad("banner-unit", AdLoadScript::Loaded(Delivery::FromWorker()));
    std::atomic<bool> showCalled{false};
    std::atomic<bool> hideReturned{false};
    Sdk().SetCallHook("ShowBanner", [&] {
        showCalled = true;
        WaitFor([&] { return hideReturned.load(); });
    });
    int loaded = 0;
    auto sub = Morvane::RxSystem::Subscribe(AdsManager::Banner().Events.OnLoaded,
                                            [&](const OnBannerLoadedData&) { ++loaded; });
    auto token = AdsManager::Banner().Show();
    ASSERT_TRUE(WaitFor([&] { return showCalled.load(); }));
    AdsManager::Banner().Hide("default");
    hideReturned = true;
    // The loaded record follows the cell's whole handling of the load.
    ASSERT_TRUE(Settle([&] { return loaded == 1 && token->IsFinished(); }));
    Sdk().SetCallHook("ShowBanner", nullptr);
    EXPECT_EQ(token->Result(), ShowBannerResult::Success);
    EXPECT_FALSE(Sdk().BannerView("banner-unit")->visible);
    EXPECT_FALSE(AdsManager::Banner().IsShowing("default"));

    auto again = AdsManager::Banner().Show();
    EXPECT_EQ(again->Result(), ShowBannerResult::Success);
    EXPECT_TRUE(Sdk().BannerView("banner-unit")->visible);
    AdsManager::Banner().HideAll();
    EXPECT_FALSE(Sdk().BannerView("banner-unit")->visible);
}

}  // namespace
