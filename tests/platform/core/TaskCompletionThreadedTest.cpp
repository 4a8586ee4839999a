// Tasks completed by hand: values, faults, cancels and continuations, with the
// completion made on another thread. Waits are short and bounded.

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Tasks.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Shows that a task made by a completion source ends when the source is set, even through a copy
// on another thread, and that its value, fault or cancel reaches those who wait or ask. The first
// outcome stands: a later TrySetResult returns false and SetResult throws.
TEST(TaskCompletionSource, ValueSetOnAnotherThreadReachesWaitersAndContinuations) {
    TaskCompletionSource<std::string> source;
    TaskOf<std::string> task = source.GetTask();
    std::string seen;
    Task after = task.ContinueWith([&](const TaskOf<std::string>& t) { seen = t.Result() + "!"; });
    EXPECT_FALSE(task.IsCompleted());
    std::thread([source] { source.SetResult("done"); }).join();
    // The join only proves that the value was set. The continuation may still be running, so seen
    // is read after this wait.
    ASSERT_TRUE(after.Wait(2s));
    EXPECT_EQ(task.Result(), "done");
    EXPECT_EQ(seen, "done!");
    EXPECT_FALSE(source.TrySetResult("again"));
    EXPECT_THROW(source.SetResult("again"), std::logic_error);
    EXPECT_EQ(task.Result(), "done");
}

TEST(TaskCompletionSource, FaultsAreAggregatedAndCancelIsNotAFault) {
    TaskCompletionSource<> faulted;
    faulted.SetException(std::make_exception_ptr(std::runtime_error("only")));
    EXPECT_TRUE(faulted.GetTask().IsFaulted());
    try {
        std::rethrow_exception(faulted.GetTask().Exception());
    } catch (const AggregateException& e) {
        ASSERT_EQ(e.InnerExceptions().size(), 1u);
        // Even a single error is wrapped, and its message is added in brackets.
        EXPECT_STREQ(e.what(), "One or more errors occurred. (only)");
    }
    TaskCompletionSource<int> canceled;
    std::thread([canceled] { canceled.SetCanceled(); }).join();
    EXPECT_TRUE(canceled.GetTask().IsCanceled());
    EXPECT_EQ(canceled.GetTask().Exception(), nullptr);
    // A canceled task holds no exception, yet asking for its result throws.
    EXPECT_THROW(canceled.GetTask().Result(), OperationCanceled);
    EXPECT_EQ(TaskOf<int>::FromResult(7).Result(), 7);
}

}  // namespace
