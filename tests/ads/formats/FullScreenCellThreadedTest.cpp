// A network that reports from its own thread: the cell's callbacks arrive on a
// worker while the main thread runs frames and polls the cells (readiness,
// the show routine, the reward window). Every event still arrives once, on the
// main thread, and every show ends with the right result.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "reactive/SubscribeExtension.h"
#include "tests/ads/AdsTestDoubles.h"

using namespace adstest;

namespace {

using Clock = std::chrono::steady_clock;

// Acts as the network from a second thread while the main thread runs frames. Each round loads one
// placement and starts a worker that waits on the cell's status, then reports load, reward,
// failure or close. The main thread calls Show once the service is ready and runs frames until the
// token finishes. The two threads share the cell and a few atomics, all locals of the round, so
// the worker must be joined before the round ends.
class FullScreenCellThreadedTest : public AdsFixture {};

// Waits on the worker, bounded, until the cell reaches the status.
template <class Cell, class Status>
bool AwaitStatus(const Cell& cell, Status status, const std::atomic<bool>& stop) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (cell.AdsStatus() != status) {
        // The loop tests the status first, so one already reached returns true even when stop is
        // set.
        if (stop || Clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST_F(FullScreenCellThreadedTest, RewardedCallbacksFromAWorkerRaceTheMainThreadsPolling) {
    TestNetwork* network = AddNetwork("T");
    AddFacade({network}, 1000);
    RunUntilInitialized();
    // The first sweep passes while the placements have no key, so it loads nothing and the first
    // cell comes from the explicit Load below.
    engine->AdvanceSeconds(1.1f);
    network->WithKeyedPlacements();
    auto& service = network->Service<RewardedTraits>();
    const auto mainThread = std::this_thread::get_id();

    // Plain ints are enough only while the handlers run on the main thread, which allOnMain checks
    // for the loaded and closed events.
    int loaded = 0, displayed = 0, rewarded = 0, closed = 0;
    bool allOnMain = true;
    auto s1 = Morvane::RxSystem::Subscribe(
        AdsManager::Rewarded().Events.OnLoaded, [&](const OnRewardedLoadedData&) {
            ++loaded;
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        });
    auto s2 = Morvane::RxSystem::Subscribe(AdsManager::Rewarded().Events.OnDisplayed,
                                           [&](const OnRewardedDisplayedData&) { ++displayed; });
    auto s3 = Morvane::RxSystem::Subscribe(AdsManager::Rewarded().Events.OnEarnedReward,
                                           [&](const OnEarnedRewardData&) { ++rewarded; });
    auto s4 = Morvane::RxSystem::Subscribe(
        AdsManager::Rewarded().Events.OnClosed, [&](const OnRewardedClosedData&) {
            ++closed;
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        });

    constexpr int kShows = 20;
    for (int round = 0; round < kShows; ++round) {
        SCOPED_TRACE(round);
        service.Load("default");
        // Holding the shared_ptr keeps the cell alive for the worker after the show, when the
        // service drops it.
        std::shared_ptr<TestCell<RewardedTraits>> cell = service.Cell("default");
        ASSERT_NE(cell, nullptr);
        // Odd rounds report the reward inside the close window, even ones before the close.
        const bool lateReward = round % 2 == 1;
        std::atomic<bool> stop{false};
        std::atomic<bool> workerOk{true};
        std::thread worker([&] {
            // SetAdsLoaded takes effect only from Loading; reported sooner it would just log and
            // the cell would not become ready.
            if (!AwaitStatus(*cell, RewardedAdsCellStatus::Loading, stop)) return void(workerOk = false);
            cell->SetAdsLoaded();
            cell->SetAdsLoaded();  // a duplicate callback only logs
            if (!AwaitStatus(*cell, RewardedAdsCellStatus::Showing, stop)) return void(workerOk = false);
            cell->NotifyAdsDisplayed();
            if (!lateReward) cell->SetEarnedReward();
            cell->SetAdsClosed();
            // Round 0 rewards and then closes, round 1 closes and then rewards; both must end as
            // Finished.
            if (lateReward) cell->SetEarnedReward();
        });

        std::shared_ptr<WaitToken<ShowRewardedResult>> token;
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            // The token stays null until the first accepted poll, which limits the round to one
            // Show.
            if (!token && service.IsReady("default")) token = AdsManager::Rewarded().Show();
            if (token && token->IsFinished()) break;
            engine->RunFrame();
        }
        // Releases a worker still waiting for a status, so the join need not last until that
        // worker's own 5 s limit.
        stop = true;
        worker.join();
        // Fatal assertions return from the test, so they come after the join: destroying a
        // joinable std::thread calls std::terminate.
        ASSERT_TRUE(workerOk);
        ASSERT_TRUE(token && token->HasResulted());
        EXPECT_EQ(token->Result(), ShowRewardedResult::Finished);
        engine->RunFrame();  // the last queued reports
    }
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(loaded, kShows);
    EXPECT_EQ(displayed, kShows);
    EXPECT_EQ(rewarded, kShows);
    EXPECT_EQ(closed, kShows);
    EXPECT_EQ(
        log.Count(
            "T rewarded ads cannot SetAdsLoaded because AdsStatus is not Loading. Ads Placement: default"),
        kShows);
}

TEST_F(FullScreenCellThreadedTest, InterstitialFailuresFromAWorker) {
    TestNetwork* network = AddNetwork("T");
    AddFacade({network}, 1000);
    RunUntilInitialized();
    engine->AdvanceSeconds(1.1f);
    network->WithKeyedPlacements();
    auto& service = network->Service<InterstitialTraits>();
    for (int round = 0; round < 10; ++round) {
        service.Load("default");
        auto cell = service.Cell("default");
        std::atomic<bool> stop{false};
        std::thread worker([&] {
            if (!AwaitStatus(*cell, InterstitialAdsCellStatus::Loading, stop)) return;
            cell->SetAdsLoaded();
            if (!AwaitStatus(*cell, InterstitialAdsCellStatus::Showing, stop)) return;
            // This takes effect only from Showing and ends the show, which is why the close after
            // it is refused.
            cell->SetAdsDisplayFailed(3, "gone");
            cell->SetAdsClosed();  // too late: only logs
        });
        std::shared_ptr<WaitToken<ShowInterstitialResult>> token;
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            if (!token && service.IsReady("default")) token = AdsManager::Interstitial().Show();
            if (token && token->IsFinished()) break;
            engine->RunFrame();
        }
        stop = true;
        worker.join();
        ASSERT_TRUE(token && token->HasResulted());
        // Had the close counted, the result would be Skipped, as for a completed interstitial.
        EXPECT_EQ(token->Result(), ShowInterstitialResult::Failed);
        engine->RunFrame();
    }
    // The log is not cleared between rounds, so one failure line per round adds up to 10.
    EXPECT_EQ(log.Count("T interstitial ads show failed: gone. Ads Placement: default"), 10);
}

}  // namespace
