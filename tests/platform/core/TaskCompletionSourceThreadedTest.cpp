// Tasks ended by a completion source instead of a job of their own. Waits are
// real but short and bounded.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Tasks.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

TEST(TaskCompletionSource, FirstSetWinsAndEndsTheTaskWithItsOutcome) {
    TaskCompletionSource<> done;
    Task task = done.GetTask();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(done.TrySetResult());
    EXPECT_FALSE(done.TrySetCanceled());
    EXPECT_FALSE(done.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_THROW(done.SetResult(), std::logic_error);
    EXPECT_EQ(task.Status(), TaskStatus::RanToCompletion);

    TaskCompletionSource<> failed;
    EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(std::runtime_error("why"))));
    EXPECT_TRUE(failed.GetTask().IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failed.GetTask().Exception()), AggregateException);

    TaskCompletionSource<> canceled;
    EXPECT_TRUE(canceled.TrySetCanceled());
    EXPECT_TRUE(canceled.GetTask().IsCanceled());
}

// More pending sources than the pool has workers: they hold none, a job still
// runs, and once set each wakes its waiter and runs its continuation.
TEST(TaskCompletionSource, PendingSourcesHoldNoWorker) {
    std::vector<TaskCompletionSource<>> sources(32);
    std::atomic<int> continued{0};
    for (auto& s : sources) s.GetTask().ContinueWith([&](const Task&) { continued.fetch_add(1); });
    EXPECT_TRUE(Task::Run([] {}).Wait(2000ms));
    std::atomic<bool> woke{false};
    std::thread waiter([&] { woke = sources.front().GetTask().Wait(2000ms); });
    for (auto& s : sources) s.SetResult();
    waiter.join();
    EXPECT_TRUE(woke);
    const auto end = std::chrono::steady_clock::now() + 2000ms;
    while (continued.load() < 32 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(continued.load(), 32);
}

}  // namespace
