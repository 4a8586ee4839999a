// Lockstep deliveries, as whole runs on the virtual clock use them: every
// worker answer waits for virtual time (no delay: the next frame), and the
// frame or the inline call that delivers answers returns only once they and
// the continuations they started are done, so their effects land at the same
// point of every run. The answers still run off the main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Tasks.h"
#include "platform/sdk/SdkDelivery.h"

using namespace platform;
using namespace platform::sdk;
using namespace std::chrono_literals;

namespace {

// Work that a worker finishes only after a while, so an early look misses it.
struct SlowWork {
    std::atomic<int> done{0};
    std::atomic<bool> offMainThread{false};
    std::thread::id main = std::this_thread::get_id();
    void Do() {
        std::this_thread::sleep_for(30ms);
        offMainThread = std::this_thread::get_id() != main;
        ++done;
    }
};

class SdkLockstep : public ::testing::Test {
protected:
    void SetUp() override { ClearFrameDeliveries(); }
    void TearDown() override {
        SetLockstep(false);
        Task::WaitForAllIdle(2s);
        ClearFrameDeliveries();
    }
};

TEST_F(SdkLockstep, AWorkerAnswerWithoutDelayWaitsForTheNextFrameWhichWaitsForIt) {
    Engine engine;
    SetLockstep(true);
    SlowWork work;
    Deliver(Delivery::FromWorker(), [&work] { work.Do(); });
    std::this_thread::sleep_for(40ms);  // real time alone releases nothing
    EXPECT_EQ(work.done, 0);
    EXPECT_EQ(PendingWorkerDeliveries(), 1u);
    engine.RunFrame();
    EXPECT_EQ(work.done, 1);  // no wait here: the frame waited
    EXPECT_TRUE(work.offMainThread);
}

TEST_F(SdkLockstep, ADelayedWorkerAnswerIsDoneWhenTheFrameThatReachesItEnds) {
    Engine engine;
    SetLockstep(true);
    SlowWork work;
    Deliver(Delivery::FromWorker(50ms), [&work] { work.Do(); });
    engine.RunFrames(2);
    EXPECT_EQ(work.done, 0);
    engine.RunFrame();  // 50 ms of virtual time
    EXPECT_EQ(work.done, 1);
}

TEST_F(SdkLockstep, AskedForOffTheMainThreadTheAnswerWaitsForTheNextFrame) {
    Engine engine;
    SetLockstep(true);  // starts the frame counting at once
    SlowWork work;
    std::thread([&] { Deliver(Delivery::FromWorker(), [&work] { work.Do(); }); }).join();
    EXPECT_EQ(PendingWorkerDeliveries(), 1u);
    engine.RunFrame();
    EXPECT_EQ(work.done, 1);
}

TEST_F(SdkLockstep, ContinuationsOfAFrameAnswerAndOfAnInlineAnswerEndBeforeTheirDelivererReturns) {
    Engine engine;
    SetLockstep(true);
    SlowWork work;
    TaskCompletionSource<int> framed;
    framed.GetTask().ContinueWith([&work](const TaskOf<int>&) { work.Do(); });
    Deliver(Delivery::AfterFrames(0), [framed] { framed.SetResult(1); });
    engine.RunFrame();
    EXPECT_EQ(work.done, 1);

    TaskCompletionSource<int> inlined;
    inlined.GetTask().ContinueWith([&work](const TaskOf<int>&) { work.Do(); });
    Deliver(Delivery::Inline(), [inlined] { inlined.SetResult(2); });
    EXPECT_EQ(work.done, 2);
}

TEST_F(SdkLockstep, OffByDefaultAWorkerAnswerWithoutDelayGoesAtOnce) {
    Engine engine;
    EXPECT_FALSE(Lockstep());
    std::atomic<int> done{0};
    Deliver(Delivery::FromWorker(), [&done] { ++done; });
    EXPECT_EQ(PendingWorkerDeliveries(), 0u);
    for (int i = 0; i < 500 && done == 0; ++i) std::this_thread::sleep_for(2ms);
    EXPECT_EQ(done, 1);
}

}  // namespace
