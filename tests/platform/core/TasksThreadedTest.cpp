// Background tasks: outcomes, continuations, cancellation, long-running
// threads and parallel loops. Waits are real but short and bounded.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/Tasks.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Runs work on background tasks and checks how it ends: normally, with a stored exception or as
// canceled. The same tasks then carry continuations, a cancelable loop and concurrent logging,
// while Parallel::For is checked for full coverage and for passing on errors. Tests wait for a
// task before they judge its result, and the waits have time limits.
TEST(Tasks, EndAsRanToCompletionFaultedOrCanceled) {
    Task ok = Task::Run([] {});
    Task failed = Task::Run([] { throw std::runtime_error("bad"); });
    CancellationTokenSource cts;
    cts.Cancel();
    // The token is already canceled when the task is made, so it ends as Canceled although its
    // body could not fail.
    Task canceled = Task::Run([] {}, cts.Token());
    Task selfCanceled = Task::Run([] { throw OperationCanceled(); });
    ASSERT_TRUE(ok.Wait(2s) && failed.Wait(2s) && canceled.Wait(2s) && selfCanceled.Wait(2s));
    EXPECT_EQ(ok.Status(), TaskStatus::RanToCompletion);
    EXPECT_EQ(failed.Status(), TaskStatus::Faulted);
    try {
        // The stored exception is the thrown one itself, with its bare message and no aggregate
        // around it.
        std::rethrow_exception(failed.Exception());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad");
    }
    EXPECT_EQ(canceled.Status(), TaskStatus::Canceled);
    EXPECT_EQ(selfCanceled.Status(), TaskStatus::Canceled);
}

TEST(Tasks, ContinuationRunsOnceAfterTheTaskWhetherAddedBeforeOrAfter) {
    std::atomic<int> order{0};
    std::atomic<int> first{0}, second{0};
    Task t = Task::Run([&] {
        std::this_thread::sleep_for(5ms);
        order = 1;
    });
    // Gives 1 only if the task is complete and its write to order is visible; running too early
    // would give -1.
    Task before =
        t.ContinueWith([&](const Task& done) { first = done.IsCompleted() && order == 1 ? 1 : -1; });
    ASSERT_TRUE(before.Wait(2s));
    // The task has already ended here, and the continuation still has to run, exactly once.
    Task after = t.ContinueWith([&](const Task&) { second += 1; });
    ASSERT_TRUE(after.Wait(2s));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(Tasks, LongRunningThreadSleepsUntilCanceled) {
    CancellationTokenSource cts;
    std::atomic<int> cycles{0};
    Task loop = Task::RunLongRunning(
        [&, token = cts.Token()] {
            while (token.SleepFor(2ms)) ++cycles;
        },
        cts.Token());
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (cycles < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    cts.Cancel();
    EXPECT_GE(cycles.load(), 3);
    ASSERT_TRUE(loop.Wait(2s));
    // SleepFor returns false after the cancel, so the body leaves its loop and returns normally.
    // That counts as completion, although the token was canceled.
    EXPECT_EQ(loop.Status(), TaskStatus::RanToCompletion);
}

TEST(Tasks, ParallelForVisitsEveryIndexOnceAndRethrowsTheFirstError) {
    // Atomic counters, because several threads may write to the vector at the same time.
    std::vector<std::atomic<int>> hits(1000);
    Parallel::For(hits.size(), [&](std::size_t i) { hits[i]++; });
    for (auto& h : hits) EXPECT_EQ(h.load(), 1);
    EXPECT_THROW(Parallel::For(10,
                               [](std::size_t i) {
                                   if (i == 7) throw std::logic_error("seven");
                               }),
                 std::logic_error);
}

TEST(Log, ManyThreadsLogWithoutLosingEntries) {
    LogCapture capture;
    std::vector<Task> tasks;
    for (int t = 0; t < 4; ++t)
        tasks.push_back(Task::Run([] {
            for (int i = 0; i < 250; ++i) Log::Info("line");
        }));
    for (auto& t : tasks) ASSERT_TRUE(t.Wait(5s));
    // 4 tasks of 250 lines each; counted only after all four have ended.
    EXPECT_EQ(capture.Count("line"), 1000);
}

}  // namespace
