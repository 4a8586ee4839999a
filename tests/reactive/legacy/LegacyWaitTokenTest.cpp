/*
 * Checks the older generation of wait tokens, partly against the current one. Compile-time probes
 * first fix which operations each generation offers. The comparison test then drives both through
 * the same finish, flattens what can be seen from outside into a plain record and expects equal
 * records. The remaining tests cover the older tokens alone: late finishes, followers that take
 * over a leader's outcome, throwing callbacks, and use as a yielded wait or a task. Many compare
 * the whole log, so it must be empty before the step under test.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "reactive/WaitToken.h"
#include "reactive/legacy/WaitToken.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

namespace Old = OldWaitToken;
using Trace = std::vector<std::string>;
using platform::LogLevel;

// The older surface: the current generation's own operations are not there.
template <class L>
constexpr bool kHasAddChild = requires(L& t) {
    // The expression is only checked, not run. As it depends on the template parameter, a missing
    // member makes the constant false instead of breaking the build.
    t.AddChild(std::shared_ptr<L>());
};
template <class L>
constexpr bool kHasSetParent = requires(L& t) {
    t.SetParent(std::shared_ptr<L>());
};
template <class L>
constexpr bool kHasCreateChild = requires(L& t) {
    t.CreateChild();
};
template <class L>
constexpr bool kHasTimeOut = requires(L& t) {
    t.OnFinishTimeOut(nullptr, 1.0f, true);
};
template <class L>
constexpr bool kHasHasResulted = requires(L& t) {
    t.HasResulted();
};
template <class L>
constexpr bool kHasWaitTaskBase = requires(L& t) {
    t.WaitTaskBase();
};
template <class L>
constexpr bool kHasSetFaultToOther = requires(L& t, L& o) {
    t.SetFaultToOther(o);
};
template <class L>
constexpr bool kHasIsUnfinished = requires(L& t) {
    t.IsUnfinished();
};
// Only the call without arguments is probed, so a token that takes a value in SetResult does not
// count as having it.
template <class L>
constexpr bool kHasSetResultNoValue = requires(L& t) {
    t.SetResult();
};
// The opposite probe: all of these must compile together, and a single missing one makes the whole
// constant false.
template <class L>
constexpr bool kHasLegacySurface = requires(L& t, std::shared_ptr<L> o) {
    t.IsSucceeded();
    t.NotifyOtherWhenFinished(o);
    t.WaitOtherFinished(o);
    t.WaitTask();
    t.set_IsStartedWait(false);
    L::CreateCanceled();
    L::CreateFaulted(1, "m");
};

// True only if every newer operation is absent and the older surface is complete, so adding one of
// them to the older token breaks the asserts below.
template <class L>
constexpr bool LacksCurrentOnlyOperations() {
    return !kHasAddChild<L> && !kHasSetParent<L> && !kHasCreateChild<L> && !kHasTimeOut<L> &&
           !kHasHasResulted<L> && !kHasWaitTaskBase<L> && !kHasSetFaultToOther<L> && !kHasIsUnfinished<L> &&
           kHasLegacySurface<L>;
}
static_assert(LacksCurrentOnlyOperations<Old::WaitToken<>>());
static_assert(LacksCurrentOnlyOperations<Old::WaitToken<int>>());
static_assert(LacksCurrentOnlyOperations<Old::WaitToken<int, std::string>>());
// A rename seen from both sides: the older token without a value has no SetResult(), the current
// one does. It is left out of the shared list because it concerns only the form without a value.
static_assert(!kHasSetResultNoValue<Old::WaitToken<>> && kHasSetResultNoValue<WaitToken<>>);
// Proves that the probes can fail. If they were false for every type because of a mistake in a
// call, this assert would catch it.
static_assert(LacksCurrentOnlyOperations<WaitToken<int>>() == false);

class LegacyWaitTokenTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
        // Starting the dispatcher writes its own log entry, which would spoil the tests that
        // compare the full list of texts.
        log.Clear();
    }
};

// What can be observed of a token from outside, to compare the generations.
struct Outcome {
    bool finished = false;
    bool succeeded = false;
    bool canceled = false;
    bool faulted = false;
    // Kept optional so that "no code" and a code of 0 compare as different; the message works the
    // same way.
    std::optional<std::int64_t> code;
    std::optional<std::string> message;
    std::optional<std::string> faultText;
    std::string result;  // the result getters' values, or what they threw
    int callbacks = 0;

    // Compares every field, so a field added later takes part without further work, provided that
    // Observe fills it.
    bool operator==(const Outcome&) const = default;
};

// Turns the result, or the failure to get one, into text, so that tokens with no, one or two
// values fit the same record. For example, the values 3 and "c" become "3,c", and a token without
// a value gives an empty string.
template <class Token>
std::string ResultText(const Token& t) {
    try {
        if constexpr (requires { t.Result1(); })
            return std::to_string(t.Result1()) + "," + t.Result2();
        else if constexpr (requires { t.Result(); })
            return std::to_string(t.Result());
        else
            return "";
    } catch (const NullReferenceException& e) {
        // Has to be caught ahead of the general handler, which would otherwise turn it into a
        // "threw: " text and lose the difference between the two kinds of failure.
        return std::string("pending: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("threw: ") + e.what();
    }
}

// Reads only through a const token, so observing does not finish it or add callbacks. The callback
// count comes from the caller, because the token is not asked for it.
template <class Token>
Outcome Observe(const Token& t, int callbacks) {
    Outcome o;
    o.finished = t.IsFinished();
    // The one question that is named differently across generations; picking the name by what
    // compiles lets a single function serve both.
    if constexpr (requires { t.IsSucceeded(); })
        o.succeeded = t.IsSucceeded();
    else
        o.succeeded = t.HasResulted();
    o.canceled = t.IsCanceled();
    o.faulted = t.IsFaulted();
    o.code = t.ErrorCode();
    o.message = t.ErrorMessage();
    // Asked only of a faulted token; for the others the field stays empty and compares equal.
    if (o.faulted) o.faultText = t.FaultToString();
    o.result = ResultText(t);
    o.callbacks = callbacks;
    return o;
}

// Builds a token with `make`, counts its finish callbacks, applies `act`.
template <class Token>
Outcome Apply(std::function<std::shared_ptr<Token>()> make, std::function<void(Token&)> act) {
    // The token may come out of `make` already finished, as with the factories. The callback is
    // then added to a finished token, so the count also compares how each generation treats late
    // registration.
    auto t = make();
    int calls = 0;
    t->OnFinish([&calls](Token&) { ++calls; });
    act(*t);
    // Observed while the token and `calls` are both alive, right after `act`; a callback that ran
    // later would not be counted.
    return Observe(*t, calls);
}

TEST_F(LegacyWaitTokenTest, RenamedOperationsReachTheSameOutcomes) {
    using L0 = Old::WaitToken<>;
    using C0 = WaitToken<>;
    using L1 = Old::WaitToken<int>;
    using C1 = WaitToken<int>;
    using L2 = Old::WaitToken<int, std::string>;
    using C2 = WaitToken<int, std::string>;
    // One scenario in both generations. The token types differ, so each side is wrapped in a
    // function that returns the common Outcome.
    struct Case {
        const char* name;
        std::function<Outcome()> legacy;
        std::function<Outcome()> current;
    };
    // Both generations are given the same exception object, so a difference in the fault text can
    // come only from the tokens.
    const auto exc = std::make_exception_ptr(std::logic_error("raw"));
    const std::vector<Case> cases = {
        {"success", [] { return Apply<L0>([] { return L0::Create(); }, [](L0& t) { t.SetSuccess(); }); },
         [] { return Apply<C0>([] { return C0::Create(); }, [](C0& t) { t.SetResult(); }); }},
        {"succeeded factory", [] { return Apply<L0>([] { return L0::CreateSucceeded(); }, [](L0&) {}); },
         [] { return Apply<C0>([] { return C0::CreateHasResulted(); }, [](C0&) {}); }},
        {"cancel", [] { return Apply<L0>([] { return L0::Create(); }, [](L0& t) { t.Cancel(); }); },
         [] { return Apply<C0>([] { return C0::Create(); }, [](C0& t) { t.Cancel(); }); }},
        {"fault code and message",
         [] { return Apply<L0>([] { return L0::Create(); }, [](L0& t) { t.SetFault(42, "bad"); }); },
         [] { return Apply<C0>([] { return C0::Create(); }, [](C0& t) { t.SetFault(42, "bad"); }); }},
        {"empty fault",
         [] {
             // A fault with no code, message or exception is still a fault; the case compares what
             // each generation reports for it.
             return Apply<L0>([] { return L0::CreateFaulted(std::nullopt, std::nullopt, nullptr); },
                              [](L0&) {});
         },
         [] {
             return Apply<C0>([] { return C0::CreateFaulted(std::nullopt, std::nullopt, nullptr); },
                              [](C0&) {});
         }},
        {"value", [] { return Apply<L1>([] { return L1::Create(); }, [](L1& t) { t.SetResult(5); }); },
         [] { return Apply<C1>([] { return C1::Create(); }, [](C1& t) { t.SetResult(5); }); }},
        {"value factory", [] { return Apply<L1>([] { return L1::CreateSucceeded(9); }, [](L1&) {}); },
         [] { return Apply<C1>([] { return C1::CreateHasResulted(9); }, [](C1&) {}); }},
        {"pending value", [] { return Apply<L1>([] { return L1::Create(); }, [](L1&) {}); },
         [] { return Apply<C1>([] { return C1::Create(); }, [](C1&) {}); }},
        {"canceled value factory", [] { return Apply<L1>([] { return L1::CreateCanceled(); }, [](L1&) {}); },
         [] { return Apply<C1>([] { return C1::CreateCanceled(); }, [](C1&) {}); }},
        {"faulted value by exception",
         [exc] { return Apply<L1>([exc] { return L1::CreateFaulted(exc); }, [](L1&) {}); },
         [exc] { return Apply<C1>([exc] { return C1::CreateFaulted(exc); }, [](C1&) {}); }},
        {"faulted value by message",
         [] { return Apply<L1>([] { return L1::CreateFaulted("m"); }, [](L1&) {}); },
         [] { return Apply<C1>([] { return C1::CreateFaulted("m"); }, [](C1&) {}); }},
        {"two values, second first",
         [] {
             return Apply<L2>([] { return L2::Create(); },
                              [](L2& t) {
                                  // The values arrive in reverse order, and the token is complete
                                  // only with the second call. Both sides should then read "1,b".
                                  t.SetResult2("b");
                                  t.SetResult1(1);
                              });
         },
         [] {
             return Apply<C2>([] { return C2::Create(); },
                              [](C2& t) {
                                  t.SetResult2("b");
                                  t.SetResult1(1);
                              });
         }},
        {"one of two values",
         [] { return Apply<L2>([] { return L2::Create(); }, [](L2& t) { t.SetResult1(1); }); },
         [] { return Apply<C2>([] { return C2::Create(); }, [](C2& t) { t.SetResult1(1); }); }},
        {"one value then cancel",
         [] {
             return Apply<L2>([] { return L2::Create(); },
                              [](L2& t) {
                                  // One value is already held when the cancel comes, which checks
                                  // that a half-filled pair ends the same way in both generations.
                                  t.SetResult1(1);
                                  t.Cancel();
                              });
         },
         [] {
             return Apply<C2>([] { return C2::Create(); },
                              [](C2& t) {
                                  t.SetResult1(1);
                                  t.Cancel();
                              });
         }},
        {"two values factory",
         [] { return Apply<L2>([] { return L2::CreateSucceeded(3, "c"); }, [](L2&) {}); },
         [] { return Apply<C2>([] { return C2::CreateHasResulted(3, "c"); }, [](C2&) {}); }},
        {"faulted two values", [] { return Apply<L2>([] { return L2::CreateFaulted(7); }, [](L2&) {}); },
         [] { return Apply<C2>([] { return C2::CreateFaulted(7); }, [](C2&) {}); }},
    };
    for (const Case& c : cases) {
        Outcome legacy = c.legacy();
        Outcome current = c.current();
        // Prints both result texts, since the case name alone would not tell which side differs.
        EXPECT_EQ(legacy, current) << c.name << ": legacy result \"" << legacy.result << "\", current \""
                                   << current.result << "\"";
    }
}

TEST_F(LegacyWaitTokenTest, LateFinishesAreReportedAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> act;
        LogLevel level;
        const char* text;
    };
    auto success = Old::WaitToken<>::Create();
    int successCalls = 0;
    success->OnFinish([&](Old::WaitToken<>&) { ++successCalls; });
    success->SetSuccess();
    auto value = Old::WaitToken<int>::CreateSucceeded(5);
    auto pair = Old::WaitToken<int, int>::Create();
    // Sets one half only: the pair is still open, yet its first value is already taken.
    pair->SetResult1(1);
    auto canceled = Old::WaitToken<int>::CreateCanceled();
    // Each action comes too late for its token. Canceling twice is only a warning, while the other
    // late calls are errors.
    const std::vector<Case> cases = {
        {"success twice", [&] { success->SetSuccess(); }, LogLevel::Error,
         "WaitToken finished, cannot set success!"},
        {"value twice", [&] { value->SetResult(6); }, LogLevel::Error,
         "WaitToken finished, cannot set result!"},
        {"result 1 twice", [&] { pair->SetResult1(2); }, LogLevel::Error,
         "Result 1 has been set, cannot set again!"},
        {"cancel a canceled", [&] { canceled->Cancel(); }, LogLevel::Warning,
         "WaitToken finished, cannot cancel!"},
        {"fault a succeeded", [&] { value->SetFault(1); }, LogLevel::Error,
         "WaitToken finished, cannot set fault!"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the check below sees exactly one report and nothing left over
        // from the case before.
        log.Clear();
        c.act();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.text}) << c.name;
        // The text was matched above without its level, so the level needs a check of its own.
        EXPECT_TRUE(log.Contains(c.level, c.text)) << c.name;
    }
    // The refused second success must not run the callback again.
    EXPECT_EQ(successCalls, 1);
    EXPECT_TRUE(success->IsSucceeded());
    EXPECT_EQ(value->Result(), 5);
    // The refusal did not damage the pair: it still takes its second value, and the first stays 1,
    // not the rejected 2.
    pair->SetResult2(2);
    EXPECT_EQ(pair->Result1(), 1);
    EXPECT_TRUE(canceled->IsCanceled());
}

// How a leader finishes, and what a follower that already has another outcome reports.
struct Finish {
    const char* name;
    std::function<void(Old::WaitToken<>&)> act;
    LogLevel lateLevel;
    const char* lateText;
};

// Three ways to finish, each paired with the report it causes when it hits a token that is already
// finished.
std::vector<Finish> Finishes() {
    return {
        {"success", [](Old::WaitToken<>& t) { t.SetSuccess(); }, LogLevel::Error,
         "WaitToken finished, cannot set success!"},
        {"cancel", [](Old::WaitToken<>& t) { t.Cancel(); }, LogLevel::Warning,
         "WaitToken finished, cannot cancel!"},
        {"fault", [](Old::WaitToken<>& t) { t.SetFault(7, "seven"); }, LogLevel::Error,
         "WaitToken finished, cannot set fault!"},
    };
}

Outcome OutcomeOf(const Old::WaitToken<>& t) {
    return Observe(t, 0);
}

// Runs all nine pairs of finishes, including equal ones: even a second leader with the same
// outcome is late and gets reported.
TEST_F(LegacyWaitTokenTest, FollowerOfTwoLeadersTakesTheFirstOutcome) {
    for (const Finish& first : Finishes()) {
        for (const Finish& second : Finishes()) {
            log.Clear();
            auto a = Old::WaitToken<>::Create();
            auto c = Old::WaitToken<>::Create();
            auto b = Old::WaitToken<>::Create();
            // Finished directly and without any leader, it shows what the follower should look
            // like; this avoids writing out each outcome by hand.
            auto expected = Old::WaitToken<>::Create();
            a->NotifyOtherWhenFinished(b);
            c->NotifyOtherWhenFinished(b);
            first.act(*a);
            first.act(*expected);
            EXPECT_EQ(OutcomeOf(*b), OutcomeOf(*expected)) << first.name;
            // The first leader's finish must pass on silently; any text here would mean that the
            // follower was finished more than once.
            EXPECT_TRUE(log.Texts().empty()) << first.name;
            // The leader itself finishes normally, so the single report comes from the follower
            // refusing it. With success first and cancel second, the follower stays succeeded and
            // the log holds only the cancel warning.
            second.act(*c);
            EXPECT_EQ(OutcomeOf(*b), OutcomeOf(*expected)) << first.name << " then " << second.name;
            EXPECT_EQ(log.Texts(), std::vector<std::string>{second.lateText})
                << first.name << " then " << second.name;
            EXPECT_TRUE(log.Contains(second.lateLevel, second.lateText));
        }
    }
}

TEST_F(LegacyWaitTokenTest, WaitingForAFinishedTokenFinishesAtOnce) {
    for (const Finish& f : Finishes()) {
        auto b = Old::WaitToken<>::Create();
        f.act(*b);
        auto a = Old::WaitToken<>::Create();
        int calls = 0;
        a->OnFinish([&](Old::WaitToken<>&) { ++calls; });
        // There is no later event to wait for, so the outcome, callback included, has to be taken
        // over inside this call.
        a->WaitOtherFinished(b);
        EXPECT_EQ(calls, 1) << f.name;
        EXPECT_EQ(OutcomeOf(*a), OutcomeOf(*b)) << f.name;
    }
    // Tokens with values must hand over the values too, not just the finished state.
    auto value = Old::WaitToken<int>::CreateSucceeded(9);
    auto takesValue = Old::WaitToken<int>::Create();
    takesValue->WaitOtherFinished(value);
    EXPECT_EQ(takesValue->Result(), 9);
    auto pair = Old::WaitToken<int, std::string>::CreateSucceeded(1, "x");
    auto takesPair = Old::WaitToken<int, std::string>::Create();
    takesPair->WaitOtherFinished(pair);
    EXPECT_EQ(takesPair->Result1(), 1);
    EXPECT_EQ(takesPair->Result2(), "x");
}

TEST_F(LegacyWaitTokenTest, FollowingKnowsNoParentRules) {
    // A token told to follow itself only reports the late finish when it finishes.
    auto self = Old::WaitToken<>::Create();
    self->NotifyOtherWhenFinished(self);
    EXPECT_TRUE(log.Texts().empty());
    // The success is passed on to the follower, which is the token itself and already finished.
    // That gives one report, and the first success stands.
    self->SetSuccess();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"WaitToken finished, cannot set success!"});
    EXPECT_TRUE(self->IsSucceeded());

    // Following one leader twice is one follow; no one-parent report.
    log.Clear();
    auto leader = Old::WaitToken<int>::Create();
    auto follower = Old::WaitToken<int>::Create();
    int calls = 0;
    follower->OnFinish([&](Old::WaitToken<int>&) { ++calls; });
    leader->NotifyOtherWhenFinished(follower);
    // Sets up the same link from the other side. If it counted twice, the leader's result would
    // reach the follower a second time and be logged as a late one.
    follower->WaitOtherFinished(leader);
    leader->SetResult(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(follower->Result(), 4);
    EXPECT_TRUE(log.Texts().empty());
    // A null on either side is ignored without a report.
    leader->NotifyOtherWhenFinished(nullptr);
    follower->WaitOtherFinished(nullptr);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(LegacyWaitTokenTest, ThrowingCallbackIsLoggedAndTheNextRuns) {
    auto t = Old::WaitToken<>::Create();
    bool second = false;
    t->OnFinish([](Old::WaitToken<>&) { throw std::runtime_error("legacy callback failed"); });
    t->OnFinish([&](Old::WaitToken<>&) { second = true; });
    // The exception must stay inside the token: it reaches neither this call nor the callback
    // registered after it.
    t->SetSuccess();
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "legacy callback failed"));
}

TEST_F(LegacyWaitTokenTest, TwoValueFollowerGetsAValueHeldBeforeItJoined) {
    auto leader = Old::WaitToken<int, std::string>::Create();
    // Set before the follower joins, so passing on only the values that come later would leave the
    // follower short of its first one.
    leader->SetResult1(1);
    auto follower = Old::WaitToken<int, std::string>::Create();
    leader->NotifyOtherWhenFinished(follower);
    // Joining a half-filled leader must not finish the follower; it still lacks the second value.
    EXPECT_FALSE(follower->IsFinished());
    leader->SetResult2("two");
    ASSERT_TRUE(follower->IsSucceeded());
    EXPECT_EQ(follower->Result1(), 1);
    EXPECT_EQ(follower->Result2(), "two");
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(LegacyWaitTokenTest, StartedWaitCanBeSetAndCleared) {
    // Created without a started wait. Waiting needs both a started wait and an open token, so it
    // is false here, true after StartWait, and false again once the token has succeeded, although
    // the started flag stays set.
    auto t = Old::WaitToken<>::Create(false);
    EXPECT_FALSE(t->IsStartedWait());
    EXPECT_FALSE(t->IsWaiting());
    t->StartWait();
    EXPECT_TRUE(t->IsWaiting());
    t->set_IsStartedWait(false);
    EXPECT_FALSE(t->IsStartedWait());
    t->set_IsStartedWait(true);
    t->SetSuccess();
    EXPECT_TRUE(t->IsStartedWait());
    EXPECT_FALSE(t->IsWaiting());
}

platform::Routine WaitFor(std::shared_ptr<Old::WaitToken<int>> token, bool* resumed) {
    // Yields through the base type that routines wait on. The routine holds its own share of the
    // token, so the token lives at least as long as the wait.
    co_yield std::static_pointer_cast<platform::CustomWait>(token);
    *resumed = true;
}

TEST_F(LegacyWaitTokenTest, YieldedTokenHoldsTheRoutineUntilFinished) {
    auto t = Old::WaitToken<int>::Create();
    bool resumed = false;
    MorvaneRx::RunCoroutine(WaitFor(t, &resumed));
    engine->RunFrames(3);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(t->keepWaiting());
    t->SetResult(1);
    // The token lets go as soon as it has a result, but the routine is checked only after one more
    // frame has polled it.
    EXPECT_FALSE(t->keepWaiting());
    engine->RunFrame();
    EXPECT_TRUE(resumed);
}

TEST_F(LegacyWaitTokenTest, JobEndsWithTheToken) {
    auto t = Old::WaitToken<>::Create();
    platform::Task job = t->WaitTask();
    EXPECT_FALSE(job.IsCompleted());
    // The job stands for "the token has ended", so a cancel completes it just as a success would.
    t->Cancel();
    EXPECT_TRUE(job.IsCompleted());
    // A job asked for after the end has nothing left to wait for and is complete from the start.
    EXPECT_TRUE(t->WaitTask().IsCompleted());
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
