// The mediation network across the SDK's threads: an initialized event from a
// worker thread is handed to the main thread and the start finishes; revenue
// events from workers are forwarded on the main thread, and after the network
// is destroyed the next one removes the seven handlers and emits nothing; a
// cell's load reported from a worker.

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

}  // namespace
