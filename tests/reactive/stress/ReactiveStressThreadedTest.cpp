// Several threads emit, subscribe, dispose and finish tokens for a bounded
// time while the main thread runs frames: nothing is lost, nothing runs twice.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "reactive/Disposables.h"
#include "reactive/SubscribeExtension.h"
#include "tests/reactive/OffMainThread.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class ReactiveStressTest : public ReactiveTest {};

TEST_F(ReactiveStressTest, ThreadsAndFramesTogether) {
    StartDispatcher();
    constexpr int kProducers = 3;
    Subject<int> stream;  // main-thread delivery
    // Calls its observers on the emitting threads, so its counter below is atomic. The counters
    // touched by the main-thread observer can be plain.
    Subject<int> direct(false);

    // Main-thread observer: checks per-producer order and counts.
    std::vector<int> lastSeq(kProducers, -1);
    long delivered = 0;
    bool outOfOrder = false, offMain = false;
    Subscribe(stream, [&](int v) {
        // Undoes the producers' packing of seq * kProducers + p: with three producers, 7 is number
        // 2 from producer 1.
        int producer = v % kProducers, seq = v / kProducers;
        // lastSeq starts at -1, so the first number expected is 0. A lost, repeated or swapped
        // value breaks the chain.
        if (seq != lastSeq[static_cast<std::size_t>(producer)] + 1) outOfOrder = true;
        lastSeq[static_cast<std::size_t>(producer)] = seq;
        if (!MorvaneRx::IsMainThread()) offMain = true;
        ++delivered;
    });
    std::atomic<long> directDelivered{0};
    Subscribe(direct, [&](int) { directDelivered.fetch_add(1, std::memory_order_relaxed); });

    std::atomic<bool> stop{false};
    std::vector<long> emitted(kProducers, 0);
    std::atomic<long> directEmitted{0}, actionsQueued{0}, tokensMade{0};
    long actionsRun = 0, tokenCallbacks = 0;
    std::atomic<long> transientCalls{0};

    ThreadGroup threads;
    for (int p = 0; p < kProducers; ++p)
        threads.Start([&, p] {
            // stop is tested only between rounds, so a round once begun makes all its calls and
            // counts them. The totals can then be compared exactly.
            for (int seq = 0; !stop.load(std::memory_order_relaxed); ++seq) {
                stream.Emit(seq * kProducers + p);
                direct.Emit(seq);
                directEmitted.fetch_add(1, std::memory_order_relaxed);
                MorvaneRx::RunAction([&] { ++actionsRun; });
                actionsQueued.fetch_add(1, std::memory_order_relaxed);
                // Each producer writes only its own element, and the main thread reads them after
                // the join, so no lock is needed.
                emitted[static_cast<std::size_t>(p)] = seq + 1;
                if (seq % 64 == 0) std::this_thread::yield();
            }
        });
    // Subscribes and disposes transient observers, through a bag and directly.
    threads.Start([&] {
        Disposables bag;
        while (!stop.load(std::memory_order_relaxed)) {
            auto h = Subscribe(stream, [&](int) { transientCalls.fetch_add(1, std::memory_order_relaxed); });
            AddTo(Subscribe(direct, [](int) {}), bag);
            AddTo(h, bag);
            std::this_thread::yield();
            // Two handles are added per round, so the bag is emptied at ten, in every fifth round.
            // Each h is disposed by the bag and directly as well, in either order, and the second
            // disposal must do nothing.
            if (bag.Count() > 8) bag.Dispose();
            h->Dispose();
        }
        bag.Dispose();
    });
    // Tokens finished on workers, with callbacks registered on either side of the finish.
    threads.Start([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            auto token = WaitToken<int>::Create();
            token->OnFinish([&](WaitToken<int>&) { ++tokenCallbacks; });
            ThreadGroup finisher;
            finisher.Start([token] { token->SetResult(1); });
            // Races with SetResult on the other thread. The callback must run once whether it is
            // registered before or after the finish.
            token->OnFinish([&](WaitToken<int>&) { ++tokenCallbacks; });
            finisher.JoinWithinBound();
            tokensMade.fetch_add(1, std::memory_order_relaxed);
        }
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    while (std::chrono::steady_clock::now() < deadline) engine->RunFrame();
    stop = true;
    // Joining comes first, so that the frames run afterwards see all that the threads handed over.
    threads.JoinWithinBound();
    engine->RunFrames(2);  // what was handed over last

    long totalEmitted = 0;
    for (long e : emitted) totalEmitted += e;
    // Without this check, producers that never ran would pass the comparisons below with zero on
    // both sides.
    EXPECT_GT(totalEmitted, 0);
    EXPECT_EQ(delivered, totalEmitted);
    EXPECT_FALSE(outOfOrder);
    EXPECT_FALSE(offMain);
    EXPECT_EQ(directDelivered.load(), directEmitted.load());
    EXPECT_EQ(actionsRun, actionsQueued.load());
    EXPECT_EQ(tokenCallbacks, 2 * tokensMade.load());
    // Only the test's own observers remain, so no transient subscription was left behind.
    EXPECT_EQ(stream.observerCount(), 1u);
    EXPECT_EQ(direct.observerCount(), 1u);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
