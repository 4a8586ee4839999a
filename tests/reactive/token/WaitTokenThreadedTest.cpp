// Wait tokens finished, observed and awaited across threads.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Tasks.h"
#include "reactive/CustomAwaiterWaitToken.h"
#include "reactive/WaitToken.h"
#include "tests/reactive/OffMainThread.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

using Trace = std::vector<std::string>;

class WaitTokenThreadedTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
    }
};

// Every way of finishing, made on another thread.
struct Finisher {
    const char* name;
    // Each entry finishes a pending token in a different way, so delivery can be shown not to
    // depend on the outcome.
    std::function<void(WaitToken<int>&)> finish;
};
const std::vector<Finisher>& Finishers() {
    static const std::vector<Finisher> all = {
        {"result", [](WaitToken<int>& t) { t.SetResult(1); }},
        {"cancel", [](WaitToken<int>& t) { t.Cancel(); }},
        {"fault", [](WaitToken<int>& t) { t.SetFault(9, "nine"); }},
    };
    return all;
}

TEST_F(WaitTokenThreadedTest, OffMainFinishCallsBackAtNextPassInRegistrationOrder) {
    for (const Finisher& f : Finishers()) {
        auto t = WaitToken<int>::Create();
        Trace trace;
        t->OnFinish([&](WaitToken<int>&) { trace.push_back("early"); });
        // The finish happens on another thread, so the callback must not run there. It waits for
        // the main thread's next pass, and the trace is still empty afterwards.
        OffMain([&] { f.finish(*t); });
        EXPECT_TRUE(trace.empty()) << f.name;
        // Registered on the main thread after the finish, before the pass:
        // behind the earlier ones, also when added from another thread.
        t->OnFinish([&](WaitToken<int>&) { trace.push_back("late"); });
        // The token is already finished here, but its first callbacks are still undelivered.
        // Running a new one at once would let it overtake "early", so it has to join the queue
        // from either thread.
        OffMain([&] { t->OnFinish([&](WaitToken<int>&) { trace.push_back("later"); }); });
        EXPECT_TRUE(trace.empty()) << f.name;
        engine->RunFrame();
        EXPECT_EQ(trace, (Trace{"early", "late", "later"})) << f.name;
        // Once delivered, a new callback runs at once again.
        t->OnFinish([&](WaitToken<int>&) { trace.push_back("after"); });
        EXPECT_EQ(trace.back(), "after") << f.name;
    }
}

TEST_F(WaitTokenThreadedTest, CallbackAddedFromAnotherThreadToFinishedTokenRunsAtNextPass) {
    auto t = WaitToken<>::CreateHasResulted();
    bool ran = false;
    // The token was finished from the start, so on the main thread this would call back at once.
    // From another thread it is put off to the pass, which keeps callbacks on the main thread.
    OffMain([&] { t->OnFinish([&](WaitToken<>&) { ran = true; }); });
    EXPECT_FALSE(ran);
    engine->RunFrame();
    EXPECT_TRUE(ran);
}

TEST_F(WaitTokenThreadedTest, RacingParentsLeaveOneParent) {
    // A single round may happen to run the two links one after the other, so the race is repeated
    // with new tokens to give the overlap many chances.
    for (int round = 0; round < 50; ++round) {
        auto a = WaitToken<>::Create();
        auto b = WaitToken<>::Create();
        auto child = WaitToken<>::Create();
        {
            ThreadGroup threads;
            threads.Start([&] { a->AddChild(child); });
            threads.Start([&] { b->AddChild(child); });
            threads.JoinWithinBound();
        }
        auto parent = child->Parent();
        // An ASSERT, because the parent is dereferenced below. Which of the two wins is left open;
        // what counts is that the loser's finish does not reach the child and the winner's does.
        ASSERT_TRUE(parent == a || parent == b);
        (parent == a ? b : a)->SetResult();
        EXPECT_FALSE(child->IsFinished());
        parent->SetResult();
        EXPECT_TRUE(child->IsFinished());
    }
}

TEST_F(WaitTokenThreadedTest, FinishHandedToTheDispatcherKeepsTheTokenAlive) {
    bool ran = false;
    {
        auto t = WaitToken<int>::Create();
        t->OnFinish([&](WaitToken<int>& x) { ran = x.Result() == 3; });
        // The local pointer dies right after this, while the callback is still waiting for its
        // pass. The pending delivery must own the token, since the callback reads its result.
        OffMain([&] { t->SetResult(3); });
    }  // the last outside reference is gone before the pass
    engine->RunFrame();
    EXPECT_TRUE(ran);
}

// The awaited value is the token itself, not its result, so the caller inspects the outcome. That
// is why a canceled token resumes the routine normally instead of throwing into it.
AsyncAction AwaitInto(std::shared_ptr<WaitToken<int>> token, std::shared_ptr<WaitToken<int>>* out,
                      bool* resumed) {
    std::shared_ptr<WaitToken<int>> got = co_await token;
    *out = got;
    *resumed = true;
}

AsyncAction AwaitBase(std::shared_ptr<WaitTokenBase> token, bool* resumed) {
    std::shared_ptr<WaitTokenBase> got = co_await token;
    *resumed = got != nullptr;
}

TEST_F(WaitTokenThreadedTest, AwaitResumesOnMainThreadWithTheTokenAndNeverThrows) {
    auto t = WaitToken<int>::Create();
    std::shared_ptr<WaitToken<int>> out;
    bool resumed = false;
    AsyncAction waiter = AwaitInto(t, &out, &resumed);
    EXPECT_FALSE(resumed);
    // Resumption follows the same rule as callbacks: a finish from another thread waits for the
    // pass, while the fault set on the main thread further down resumes its routine inside the
    // call.
    OffMain([&] { t->Cancel(); });
    EXPECT_FALSE(resumed);
    engine->RunFrame();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(out, t);

    bool baseResumed = false;
    auto f = WaitToken<>::Create();
    AsyncAction baseWaiter = AwaitBase(f, &baseResumed);
    f->SetFault("x");
    EXPECT_TRUE(baseResumed);
}

// More pending tokens than the pool has workers, each awaited and each with
// both jobs asked for: a background task still runs at once.
TEST_F(WaitTokenThreadedTest, PendingTokensOccupyNoWorker) {
    constexpr int kTokens = 32;
    std::vector<std::shared_ptr<WaitToken<int>>> tokens;
    // Sized in advance because the routines are given pointers to its elements; growing it later
    // would move them and leave those pointers dangling.
    std::vector<std::shared_ptr<WaitToken<int>>> outs(kTokens);
    std::vector<AsyncAction> waiters;
    std::vector<platform::Task> jobs;
    bool resumed[kTokens] = {};
    for (int i = 0; i < kTokens; ++i) {
        tokens.push_back(WaitToken<int>::Create());
        waiters.push_back(AwaitInto(tokens.back(), &outs[static_cast<std::size_t>(i)], &resumed[i]));
        jobs.push_back(tokens.back()->WaitTask());
        jobs.push_back(tokens.back()->WaitTaskBase());
    }
    // Tokens and jobs are all pending at this point. If waiting on them blocked pool threads, this
    // empty task would find no free worker and the wait would run into its bound.
    EXPECT_TRUE(platform::Task::Run([] {}).Wait(kThreadBound));
    // Atomic because continuations may run on pool threads. They may also finish after the jobs
    // do, so the total of 2 * 32 = 64 is waited for instead of checked at once.
    std::atomic<int> continued{0};
    for (auto& job : jobs) job.ContinueWith([&](const platform::Task&) { continued.fetch_add(1); });
    for (auto& t : tokens) t->SetResult(1);
    for (bool r : resumed) EXPECT_TRUE(r);
    for (auto& job : jobs) EXPECT_TRUE(job.IsCompleted());
    EXPECT_TRUE(WaitUntil([&] { return continued.load() == 2 * kTokens; }));
}

// A token finished on a worker ends its job on that worker's call; one that
// waits on the job from another thread wakes.
TEST_F(WaitTokenThreadedTest, JobOfATokenFinishedElsewhereEnds) {
    auto t = WaitToken<int>::Create();
    platform::Task job = t->WaitTask();
    OffMain([&] { t->SetResult(2); });
    EXPECT_TRUE(job.IsCompleted());
    // A plain bool is enough: the waiting thread writes it and the test reads it only after
    // joining that thread.
    bool woke = false;
    auto later = WaitToken<int>::Create();
    platform::Task laterJob = later->WaitTaskBase();
    ThreadGroup waiter;
    waiter.Start([&] { woke = laterJob.Wait(kThreadBound); });
    later->Cancel();
    waiter.JoinWithinBound();
    EXPECT_TRUE(woke);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
