// Worker-thread delivery of the kit and hand-completed tasks crossing threads.
// Waits are real but short and bounded.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "platform/sdk/push/SimulatedPushMessagingSdk.h"

using namespace platform;
using namespace platform::sdk;
using namespace std::chrono_literals;

namespace {

// Lets simulated answers and events cross between worker threads and the main thread, and checks
// where and when they land. Results come back through atomics, a mutex-guarded string or a bounded
// wait on a task, because the handlers run while the test thread goes on. Teardown first waits for
// running tasks to end and only then resets the simulators, so that a late answer does not run
// into the reset.
class SdkKitThreaded : public ::testing::Test {
protected:
    void SetUp() override { SimulatedSdks::ResetAll(); }
    void TearDown() override {
        Task::WaitForAllIdle(2s);
        SimulatedSdks::ResetAll();
    }
};

TEST_F(SdkKitThreaded, WorkerDeliveryCompletesOnAnotherThreadAfterTheDelay) {
    auto& backend = SimulatedBackendSdk::Get();
    backend.Script("CheckAndFixDependenciesAsync",
                   {Outcome::Ok("UnavailableUpdating"), Delivery::FromWorker(20ms)});
    // Taken before the call, so the measured time covers the whole delay and cannot come out
    // shorter than it.
    const auto start = std::chrono::steady_clock::now();
    auto task = backend.CheckAndFixDependenciesAsync();
    std::atomic<bool> offMainThread{false};
    const auto mainThread = std::this_thread::get_id();
    Task after = task.ContinueWith([&](const TaskOf<DependencyStatus>& t) {
        offMainThread =
            std::this_thread::get_id() != mainThread && t.Result() == DependencyStatus::UnavailableUpdating;
    });
    // Waits for the continuation, not just for the task: the flag is written inside the
    // continuation and could still be unset when the task itself completes.
    ASSERT_TRUE(after.Wait(2s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
    EXPECT_TRUE(offMainThread);
    EXPECT_EQ(task.Result(), DependencyStatus::UnavailableUpdating);
}

TEST_F(SdkKitThreaded, WorkerFaultIsAnAggregateOfEveryScriptedException) {
    auto& backend = SimulatedBackendSdk::Get();
    backend.Script("CheckAndFixDependenciesAsync", {Outcome::Fault({"a", "b", "c"}), Delivery::FromWorker()});
    auto task = backend.CheckAndFixDependenciesAsync();
    ASSERT_TRUE(task.Wait(2s));
    ASSERT_TRUE(task.IsFaulted());
    try {
        std::rethrow_exception(task.Exception());
    } catch (const AggregateException& e) {
        EXPECT_EQ(e.InnerExceptions().size(), 3u);
        // The aggregate's text joins the inner messages in the order they were scripted.
        EXPECT_STREQ(e.what(), "One or more errors occurred. (a) (b) (c)");
    }
}

TEST_F(SdkKitThreaded, RacingCompletionsLetExactlyOneWin) {
    for (int round = 0; round < 20; ++round) {
        TaskCompletionSource<int> source;
        std::atomic<int> wins{0};
        std::vector<std::thread> threads;
        // The index is captured by value because the loop changes it while the threads start.
        // Whichever thread comes first gets true and adds 1, the other three add 0.
        for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { wins += source.TrySetResult(i) ? 1 : 0; });
        // All attempts must be over before the count is read, or a second win could be missed.
        for (auto& t : threads) t.join();
        EXPECT_EQ(wins, 1);
        EXPECT_TRUE(source.GetTask().IsCompleted());
    }
}

TEST_F(SdkKitThreaded, PushEventsArriveOnTheSdkThreadToEveryHandler) {
    auto& push = SimulatedPushMessagingSdk::Get();
    std::atomic<int> tokens{0}, messages{0};
    std::string from;
    std::mutex m;
    push.AddTokenReceived([&](const TokenReceivedEventArgs& e) { tokens += e.token == "tok" ? 1 : 0; });
    push.AddMessageReceived([&](const MessageReceivedEventArgs& e) {
        // The string is not atomic, so the lock covers it here and in the final check. The counter
        // is raised after the string is written, so a count of 1 means the sender is in place.
        std::lock_guard lock(m);
        from = e.message.from;
        ++messages;
    });
    push.SimulateToken("tok", Delivery::FromWorker(5ms));
    push.SimulateMessage({"sender-1", "m1"}, Delivery::FromWorker());
    // At most 400 waits of 5 ms, about 2 seconds, and it ends as soon as both events have arrived.
    for (int i = 0; i < 400 && (tokens < 1 || messages < 1); ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(messages, 1);
    std::lock_guard lock(m);
    EXPECT_EQ(from, "sender-1");
}

TEST_F(SdkKitThreaded, FrameDeliveryQueuedFromAWorkerRunsOnTheMainThread) {
    Engine engine;
    auto& push = SimulatedPushMessagingSdk::Get();
    push.SimulateMessage({"warm-up", ""}, Delivery::AfterFrames(0));  // main thread: makes the frame counter
    std::atomic<std::thread::id> handledOn{};
    std::atomic<int> handled{0};
    push.AddMessageReceived([&](const MessageReceivedEventArgs& e) {
        // The warm-up message is still queued when this handler is added, so it may arrive here
        // and must not be counted.
        if (e.message.from != "from-worker") return;
        handledOn = std::this_thread::get_id();
        ++handled;
    });
    // Joined before any frame runs, so the message is surely queued by then. With AfterFrames(1)
    // the first frame passes it by and the second delivers it.
    std::thread([&] { push.SimulateMessage({"from-worker", ""}, Delivery::AfterFrames(1)); }).join();
    engine.RunFrame();
    EXPECT_EQ(handled, 0);
    engine.RunFrame();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(handledOn.load(), std::this_thread::get_id());
}

}  // namespace
