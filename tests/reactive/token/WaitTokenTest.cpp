/*
 * Drives one-shot completion tokens from creation to result, fault or cancellation and checks what
 * their listeners see. With a dispatcher started, a finishing call on the main thread runs
 * callbacks, passes the outcome to child tokens, ends jobs and resumes awaiting routines before it
 * returns, so many tests assert right after it without running a frame. Time-outs and yielded
 * tokens are noticed from engine frames, so those tests advance the engine first. An outcome is
 * set once; later attempts change nothing and show up only in the fixture's log.
 */
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "reactive/CustomAwaiterWaitToken.h"
#include "reactive/WaitToken.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

using Trace = std::vector<std::string>;

class WaitTokenTest : public ReactiveTest {
protected:
    // The dispatcher is started after the base set-up and before the test body. Without it a
    // main-thread finish would not deliver inside the call but wait for a first pass, as
    // WaitTokenBeforeDispatcherTest shows, and the immediate checks below would fail.
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
    }
};

TEST_F(WaitTokenTest, MainThreadFinishRunsCallbacksInOrderBeforeReturning) {
    auto t = WaitToken<int>::Create();
    Trace trace;
    t->OnFinish([&](WaitToken<int>& x) { trace.push_back("a" + std::to_string(x.Result())); });
    t->OnFinish([&](WaitToken<int>&) { trace.push_back("b"); });
    t->SetResult(5);
    EXPECT_EQ(trace, (Trace{"a5", "b"}));
    // A second result is refused without an exception: the error is logged, the value stays 5 and
    // the two callbacks are not run again.
    t->SetResult(6);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "WaitToken finished, cannot set result!"));
    EXPECT_EQ(t->Result(), 5);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(WaitTokenTest, ThrowingCallbackIsLoggedAndTheNextRuns) {
    auto t = WaitToken<>::Create();
    bool second = false;
    // Each callback's exception is caught on its own, so it neither stops the callbacks behind it
    // nor leaves SetResult.
    t->OnFinish([](WaitToken<>&) { throw std::runtime_error("callback failed"); });
    t->OnFinish([&](WaitToken<>&) { second = true; });
    t->SetResult();
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "callback failed"));
}

TEST_F(WaitTokenTest, MisuseOfAFinishedTokenIsLoggedAndIgnored) {
    struct Case {
        std::function<void(WaitToken<int>&)> act;
        platform::LogLevel level;
        const char* text;
    };
    // Cancelling late is only a warning, while setting a late result or fault is an error. The
    // level is part of each case, so a change of severity fails the test too.
    const std::vector<Case> cases = {
        {[](WaitToken<int>& t) { t.Cancel(); }, platform::LogLevel::Warning,
         "WaitToken finished, cannot cancel!"},
        {[](WaitToken<int>& t) { t.SetFault(1); }, platform::LogLevel::Error,
         "WaitToken finished, cannot set fault!"},
        {[](WaitToken<int>& t) { t.SetResult(2); }, platform::LogLevel::Error,
         "WaitToken finished, cannot set result!"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The token and the cleared log are new for each case, so the message found can only come
        // from this act. Code 7 and "first" must survive even the act that sets fault 1.
        auto t = WaitToken<int>::CreateFaulted(7, "first");
        c.act(*t);
        EXPECT_TRUE(log.Contains(c.level, c.text)) << c.text;
        EXPECT_TRUE(t->IsFaulted());
        EXPECT_EQ(t->ErrorCode(), 7);
        EXPECT_EQ(t->ErrorMessage(), "first");
    }
}

TEST_F(WaitTokenTest, ResultGettersThrowByState) {
    auto pending = WaitToken<int>::Create();
    // The getter's exception type tells the state: NullReferenceException while pending,
    // runtime_error when canceled, and the stored exception itself when faulted. The try block
    // with FAIL is used where the text is checked as well as the type.
    try {
        pending->Result();
        FAIL();
    } catch (const NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "WaitToken is not finished. Please wait!");
    }
    auto canceled = WaitToken<int>::CreateCanceled();
    try {
        canceled->Result();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No result because was canceled");
    }
    auto faulted = WaitToken<int>::CreateFaulted(std::make_exception_ptr(std::logic_error("raw")));
    EXPECT_THROW(faulted->Result(), std::logic_error);
}

TEST_F(WaitTokenTest, TwoResultsFinishAtTheSecondInEitherOrder) {
    auto t = WaitToken<int, std::string>::Create();
    int calls = 0;
    t->OnFinish([&](WaitToken<int, std::string>&) { ++calls; });
    // One filled slot does not finish the token, whichever slot it is, and the empty slot still
    // reads as not finished. The callback count of 1 further down shows that the first value alone
    // announced nothing.
    t->SetResult2("b");
    EXPECT_THROW(t->Result1(), NullReferenceException);
    EXPECT_FALSE(t->IsFinished());
    t->SetResult1(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->Result1(), 1);
    EXPECT_EQ(t->Result2(), "b");

    auto again = WaitToken<int, int>::Create();
    again->SetResult1(1);
    // Filling the same slot twice is an error of its own, separate from the one for a finished
    // token, since this token is still pending.
    again->SetResult1(2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Result 1 has been set, cannot set again!"));
    // Cancelling a half-filled token makes even the slot that held a value unreadable: Result1 now
    // throws instead of giving a number.
    again->Cancel();
    EXPECT_TRUE(again->IsCanceled());
    EXPECT_THROW(again->Result1(), std::runtime_error);
}

TEST_F(WaitTokenTest, FaultTextAndException) {
    auto t = WaitToken<>::CreateFaulted(42, "bad thing");
    EXPECT_EQ(t->FaultToString(), "Error Code: 42\nError Message: bad thing\n");
    std::exception_ptr e1 = t->Exception();
    // Comparing exception_ptr values compares the exception objects they refer to, so this
    // requires one exception built from code and message and then handed out again, not a new one
    // per call.
    EXPECT_EQ(e1, t->Exception());
    try {
        std::rethrow_exception(e1);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error Code: 42\nError Message: bad thing\n");
    }
    auto raw = std::make_exception_ptr(std::out_of_range("range"));
    EXPECT_EQ(WaitToken<>::CreateFaulted(raw)->Exception(), raw);
    // A fault without code, message or exception is still a fault, and its text is empty. That
    // differs from the tokens below that are not faulted, which give no text at all and log why.
    EXPECT_EQ(WaitToken<>::CreateFaulted(std::nullopt, std::nullopt, nullptr)->FaultToString(), "");

    EXPECT_FALSE(WaitToken<>::Create()->FaultToString());
    EXPECT_TRUE(log.Contains("Cannot get fault string because wait token is not finished"));
    EXPECT_FALSE(WaitToken<>::CreateHasResulted()->FaultToString());
    EXPECT_TRUE(log.Contains("Cannot get fault string because wait token is not fault"));
}

TEST_F(WaitTokenTest, SetFaultToOtherFromATokenThatIsNotFaulted) {
    auto source = WaitToken<>::Create();
    auto other = WaitToken<int>::Create();
    // The source is still pending, yet the other token becomes faulted, with no code and no
    // message to copy. The two tokens may have different result types.
    source->SetFaultToOther(*other);
    EXPECT_TRUE(other->IsFaulted());
    EXPECT_FALSE(other->ErrorCode());
    EXPECT_FALSE(other->ErrorMessage());
}

// The token is taken by value, so the routine's frame shares ownership and the token lives until
// the wait is over and SetResult has run.
platform::Routine FinishAfter(std::shared_ptr<WaitToken<>> token, float seconds) {
    co_yield platform::WaitForRealSeconds{seconds};
    token->SetResult();
}

TEST_F(WaitTokenTest, TimeOutBeforeFinishLeavesTokenPending) {
    auto t = WaitToken<>::Create();
    MorvaneRx::RunCoroutine(FinishAfter(t, 5));
    std::vector<bool> seen;
    float calledAt = -1;
    t->OnFinishTimeOutUnscaledTime(
        [&](WaitToken<>& x) {
            seen.push_back(x.IsFinished());
            calledAt = platform::Time::unscaledTime();
        },
        3);
    // The limit is 3 seconds and the token finishes at 5. At 2.9 nothing may have run; the next
    // step goes to 5.9, past both moments, so the single false in the list shows that the time-out
    // called back and the later finish did not call again.
    engine->AdvanceSeconds(2.9f);
    EXPECT_TRUE(seen.empty());
    engine->AdvanceSeconds(3);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    // These bounds are on the engine's clock, not on the time since registration, so the test
    // relies on the wait having begun close to time zero.
    EXPECT_GT(calledAt, 3.0f);
    EXPECT_LT(calledAt, 3.1f);
    EXPECT_TRUE(t->HasResulted());
}

TEST_F(WaitTokenTest, TimeOutSeesFinishOnTheNextFrame) {
    auto t = WaitToken<>::Create();
    MorvaneRx::RunCoroutine(FinishAfter(t, 1));
    std::vector<bool> seen;
    t->OnFinishTimeOut([&](WaitToken<>& x) { seen.push_back(x.IsFinished()); }, 3, true);
    engine->AdvanceSeconds(1.2f);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    // The finish at 1 second has already used up the callback. Moving on past the 3 second limit
    // checks that the time-out does not call it a second time.
    engine->AdvanceSeconds(3);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WaitTokenTest, ScaledTimeOutNeverRunsOutAtTimeScaleZero) {
    // With scale 0 the scaled clock stands still, so 3 seconds of frames never use up the half
    // second. Only the finish can end this wait, and a frame is run before looking for it.
    platform::Time::set_timeScale(0);
    auto t = WaitToken<>::Create();
    int calls = 0;
    t->OnFinishTimeOutScaledTime([&](WaitToken<>&) { ++calls; }, 0.5f);
    engine->AdvanceSeconds(3);
    EXPECT_EQ(calls, 0);
    t->SetResult();
    engine->RunFrame();
    EXPECT_EQ(calls, 1);
    // The scale is set through a static function and would carry over into later tests. The checks
    // above are EXPECTs, which do not leave the test on failure, so this line is still reached.
    platform::Time::set_timeScale(1);
}

TEST_F(WaitTokenTest, ChildFollowsParentFaultAfterParentCallbacks) {
    auto parent = WaitToken<>::Create();
    auto child = WaitToken<>::Create();
    Trace trace;
    parent->OnFinish([&](WaitToken<>&) { trace.push_back("parent"); });
    child->OnFinish([&](WaitToken<>&) { trace.push_back("child"); });
    parent->AddChild(child);
    // The parent runs its own callbacks first and only then passes the fault on, with code and
    // message, which in turn runs the child's callbacks inside the same call.
    parent->SetFault(7, "seven");
    EXPECT_EQ(trace, (Trace{"parent", "child"}));
    EXPECT_EQ(child->ErrorCode(), 7);
    EXPECT_EQ(child->ErrorMessage(), "seven");
}

TEST_F(WaitTokenTest, ChildRules) {
    auto a = WaitToken<>::Create();
    auto b = WaitToken<>::Create();
    auto child = WaitToken<>::Create();
    a->AddChild(a);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot add self is child"));
    a->AddChild(child);
    // A child has at most one parent. The second link is refused and the first stays, which is why
    // finishing b later leaves the child pending and finishing a ends it.
    b->AddChild(child);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "This child already has parent"));
    // Emptying the log here drops the two expected errors, so the check after the repeated links
    // covers those links alone. Linking to the present parent is no error from either side.
    log.Clear();
    a->AddChild(child);  // its own parent again: nothing
    child->SetParent(a);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(child->Parent(), a);
    b->SetResult();
    EXPECT_FALSE(child->IsFinished());
    a->SetResult();
    EXPECT_TRUE(child->HasResulted());
}

TEST_F(WaitTokenTest, CreateChildOfFinishedTokenIsFinishedAlike) {
    EXPECT_TRUE(WaitToken<int>::CreateCanceled()->CreateChild()->IsCanceled());
    EXPECT_EQ(WaitToken<int>::CreateHasResulted(3)->CreateChild()->Result(), 3);
}

TEST_F(WaitTokenTest, ChildFinishedOnItsOwnKeepsItsOutcome) {
    auto parent = WaitToken<int>::Create();
    auto child = parent->CreateChild();
    child->SetResult(1);
    // The parent still tries to pass its 2 on. The child refuses it like any late result, so the
    // error in the log is expected and the child keeps 1.
    parent->SetResult(2);
    EXPECT_EQ(child->Result(), 1);
    EXPECT_TRUE(log.Contains("WaitToken finished, cannot set result!"));
}

TEST_F(WaitTokenTest, ChildOfTwoResultTokenGetsTheHeldValueAtOnce) {
    auto parent = WaitToken<int, int>::Create();
    parent->SetResult1(10);
    auto child = parent->CreateChild();
    EXPECT_TRUE(child->HasResult1());
    // The child received 10 when it was created, so only the second value may be passed on now.
    // Handing over the first again would log that result 1 has been set, which the empty error
    // list rules out.
    parent->SetResult2(20);
    EXPECT_EQ(child->Result1(), 10);
    EXPECT_EQ(child->Result2(), 20);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(WaitTokenTest, FinishedTokenReleasesCallbacksThatHoldIt) {
    std::weak_ptr<WaitToken<>> weak;
    {
        auto t = WaitToken<>::Create();
        weak = t;
        // The token owns the callback and the callback owns the token, a cycle that would keep
        // both alive. Finishing has to drop the callbacks after running them, or the weak pointer
        // would not expire.
        t->OnFinish([t](WaitToken<>&) {});  // holds its own token
        t->SetResult();
    }
    EXPECT_TRUE(weak.expired());
}

TEST_F(WaitTokenTest, JobsEndWithTheTokenAndAreMadeOnce) {
    auto t = WaitToken<>::Create();
    platform::Task job = t->WaitTask();
    platform::Task untyped = t->WaitTaskBase();
    EXPECT_FALSE(job.IsCompleted());
    EXPECT_FALSE(untyped.IsCompleted());
    // The jobs report only that the token has ended, not how: a cancellation also leaves them in
    // RanToCompletion, so whoever waits on one must read the outcome from the token.
    t->Cancel();
    // Ended by the finishing call itself, not by a worker noticing later.
    EXPECT_EQ(job.Status(), platform::TaskStatus::RanToCompletion);
    EXPECT_EQ(untyped.Status(), platform::TaskStatus::RanToCompletion);
    EXPECT_TRUE(t->WaitTask().IsCompleted());
    // Asked for after the finish: already ended.
    EXPECT_TRUE(WaitToken<int>::CreateHasResulted(1)->WaitTask().IsCompleted());
}

// Tokens exist only as shared objects made by their factories.
static_assert(!std::is_constructible_v<WaitToken<>>);
// is_constructible_v counts only constructors that outside code may call, so a non-public
// constructor for the factories does not break these checks.
static_assert(!std::is_constructible_v<WaitToken<>, bool>);
static_assert(!std::is_constructible_v<WaitToken<int>, bool>);
static_assert(!std::is_constructible_v<WaitToken<int, int>>);

TEST_F(WaitTokenTest, TimeOutOnAFinishedTokenCallsBackAtOnce) {
    auto t = WaitToken<int>::CreateHasResulted(4);
    std::vector<int> seen;
    t->OnFinishTimeOutUnscaledTime([&](WaitToken<int>& x) { seen.push_back(x.Result()); }, 3);
    EXPECT_EQ(seen, std::vector<int>{4});
    // The callback already ran inside the registration with result 4. Four seconds pass the 3
    // second limit to show that no timed wait was left behind.
    engine->AdvanceSeconds(4);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WaitTokenTest, TwoValueTokenHandsEachValueToItsChildrenWhenSet) {
    auto parent = WaitToken<int, std::string>::Create();
    auto child = parent->CreateChild();
    parent->SetResult1(1);
    EXPECT_TRUE(child->HasResult1());
    EXPECT_FALSE(child->HasResult2());
    EXPECT_FALSE(child->IsFinished());
    parent->SetResult2("two");
    EXPECT_EQ(child->Result1(), 1);
    EXPECT_EQ(child->Result2(), "two");
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

// A frame-local object of an asynchronous routine: notes its destruction.
struct FrameSentinel {
    bool* destroyed;
    // The flag belongs to the test and has to outlive the routine's frame, because this write
    // happens when the frame is torn down.
    ~FrameSentinel() { *destroyed = true; }
};

// The body runs up to the co_await within the call, so the sentinel already exists while the
// routine is suspended. The token parameter is copied into the frame and keeps the token alive for
// as long as the frame exists.
AsyncAction AwaitForever(std::shared_ptr<WaitToken<int>> token, bool* destroyed, bool* resumed) {
    FrameSentinel sentinel{destroyed};
    std::shared_ptr<WaitToken<int>> got = co_await token;
    *resumed = got != nullptr;
}

TEST_F(WaitTokenTest, AwaitingRoutineIsFreedWithItsOwner) {
    struct Case {
        const char* name;
        void (*release)(AsyncAction&);
    };
    const Case cases[] = {
        {"destroyed owner", [](AsyncAction& a) { AsyncAction gone = std::move(a); }},
        {"reset", [](AsyncAction& a) { a.Reset(); }},
        {"owner given another routine", [](AsyncAction& a) { a = AsyncAction(); }},
    };
    for (const Case& c : cases) {
        std::weak_ptr<WaitToken<int>> weak;
        bool destroyed = false, resumed = false;
        AsyncAction owner;
        {
            auto token = WaitToken<int>::Create();
            weak = token;
            // After this block the routine's frame is the only owner of the token, so the weak
            // pointer tells whether the frame has gone.
            owner = AwaitForever(token, &destroyed, &resumed);
        }
        EXPECT_TRUE(owner.IsRunning()) << c.name;
        EXPECT_FALSE(weak.expired()) << c.name;  // the suspended routine holds it
        // Each way of letting go must destroy the suspended frame without resuming it: the
        // sentinel fires and the token is released, but the line after the co_await never runs.
        c.release(owner);
        EXPECT_FALSE(owner.IsRunning()) << c.name;
        EXPECT_TRUE(destroyed) << c.name;
        EXPECT_TRUE(weak.expired()) << c.name;
        EXPECT_FALSE(resumed) << c.name;
    }
}

TEST_F(WaitTokenTest, TokenFinishedAfterItsRoutineWasFreedResumesNothing) {
    auto token = WaitToken<int>::Create();
    bool destroyed = false, resumed = false;
    { AsyncAction owner = AwaitForever(token, &destroyed, &resumed); }
    EXPECT_TRUE(destroyed);
    // The test still holds the token, but the frame that waited on it is gone. Resuming a
    // destroyed frame is undefined behaviour, so the finish must find no waiter left.
    token->SetResult(1);
    EXPECT_FALSE(resumed);
}

TEST_F(WaitTokenTest, RoutineThatEndsLeavesItsOwnerEmpty) {
    auto token = WaitToken<int>::Create();
    bool destroyed = false, resumed = false;
    AsyncAction owner = AwaitForever(token, &destroyed, &resumed);
    token->SetResult(1);  // on the main thread: resumes inside the call
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(destroyed);
    // The routine has run to its end and its frame is gone, so the owner must have let go of it.
    // Otherwise the Reset below would destroy the same frame twice.
    EXPECT_FALSE(owner.IsRunning());
    owner.Reset();  // nothing left to free
}

TEST_F(WaitTokenTest, YieldedTokenHoldsTheRoutineUntilFinished) {
    auto t = WaitToken<>::Create();
    bool resumed = false;
    struct R {
        // As a static function the routine keeps its parameters in its own frame. The captures of
        // a lambda would stay in the lambda object instead and could be gone by the time the
        // routine resumes.
        static platform::Routine Run(std::shared_ptr<WaitToken<>> token, bool* flag) {
            co_yield std::static_pointer_cast<platform::CustomWait>(token);
            *flag = true;
        }
    };
    MorvaneRx::RunCoroutine(R::Run(t, &resumed));
    engine->RunFrames(3);
    EXPECT_FALSE(resumed);
    t->SetResult();
    engine->RunFrame();
    EXPECT_TRUE(resumed);
}

class WaitTokenBeforeDispatcherTest : public ReactiveTest {};

TEST_F(WaitTokenBeforeDispatcherTest, CallbacksWaitForTheFirstPass) {
    auto t = WaitToken<>::Create();
    bool ran = false;
    t->OnFinish([&](WaitToken<>&) { ran = true; });
    // This is the main thread, but without a dispatcher there is no delivery yet. The callback is
    // kept, not lost, and runs in the first pass after the start.
    t->SetResult();
    EXPECT_FALSE(ran);
    StartDispatcher();
    engine->RunFrame();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
