// Worker deliveries with a delay: under the virtual clock the delay is the
// engine's virtual time and the answer is released to a worker at the frame
// that reaches it; under the real clock it is real time. Waits for the worker
// are real but short and bounded.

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

struct Answer {
    std::atomic<int> count{0};
    std::atomic<bool> offMainThread{false};
    std::thread::id main = std::this_thread::get_id();
    std::function<void()> Make() {
        return [this] {
            offMainThread = std::this_thread::get_id() != main;
            ++count;
        };
    }
    bool WaitFor(int n) {
        for (int i = 0; i < 1000 && count < n; ++i) std::this_thread::sleep_for(2ms);
        return count >= n;
    }
};

class SdkDeliveryThreaded : public ::testing::Test {
protected:
    void SetUp() override { ClearFrameDeliveries(); }
    void TearDown() override {
        Task::WaitForAllIdle(2s);
        ClearFrameDeliveries();
    }
};

TEST_F(SdkDeliveryThreaded, UnderTheVirtualClockAWorkerDelayIsVirtualTime) {
    Engine engine;  // 1/60 s a frame
    Answer answer;
    Deliver(Delivery::FromWorker(50ms), answer.Make());
    for (int frame = 1; frame <= 2; ++frame) {
        engine.RunFrame();
        EXPECT_EQ(PendingWorkerDeliveries(), 1u) << frame;
    }
    std::this_thread::sleep_for(60ms);  // real time alone releases nothing
    EXPECT_EQ(answer.count, 0);
    EXPECT_EQ(PendingWorkerDeliveries(), 1u);
    engine.RunFrame();  // 50 ms of virtual time
    EXPECT_EQ(PendingWorkerDeliveries(), 0u);
    ASSERT_TRUE(answer.WaitFor(1));
    EXPECT_TRUE(answer.offMainThread);
}

TEST_F(SdkDeliveryThreaded, AnswersDueInOneLongFrameAreAllReleasedAndTheLaterOnesWait) {
    Engine engine;
    Answer answer;
    for (auto delay : {10ms, 400ms, 100ms, 3000ms}) Deliver(Delivery::FromWorker(delay), answer.Make());
    engine.RunFrame(0.5f);
    ASSERT_TRUE(answer.WaitFor(3));
    EXPECT_EQ(PendingWorkerDeliveries(), 1u);
    engine.RunFrame(2.5f);
    ASSERT_TRUE(answer.WaitFor(4));
}

TEST_F(SdkDeliveryThreaded, AskedForOffTheMainThreadTheDelayCountsFromTheNextFrame) {
    Engine engine;
    Answer answer;
    Deliver(Delivery::FromWorker(20ms), answer.Make());  // on the main thread: starts the counting
    engine.RunFrames(2);
    ASSERT_TRUE(answer.WaitFor(1));
    std::thread([&] { Deliver(Delivery::FromWorker(20ms), answer.Make()); }).join();
    engine.RunFrame();  // the delay starts here
    engine.RunFrame();  // 17 ms of it
    EXPECT_EQ(PendingWorkerDeliveries(), 1u);
    engine.RunFrame();
    EXPECT_EQ(PendingWorkerDeliveries(), 0u);
    ASSERT_TRUE(answer.WaitFor(2));
}

TEST_F(SdkDeliveryThreaded, UnderTheRealClockAWorkerDelayIsRealTime) {
    Engine engine{EngineOptions{.clock = ClockMode::Real}};
    Answer answer;
    const auto start = std::chrono::steady_clock::now();
    Deliver(Delivery::FromWorker(20ms), answer.Make());
    EXPECT_EQ(PendingWorkerDeliveries(), 0u);
    ASSERT_TRUE(answer.WaitFor(1));  // no frame runs
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
    EXPECT_TRUE(answer.offMainThread);
}

}  // namespace
