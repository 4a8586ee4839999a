/*
 * Checks how a subject delivers values on the main thread. An emission notifies the observers in
 * subscription order. Whatever a callback asks of the same subject, be it an emission, a
 * subscription or a removal, waits until the current pass has notified everyone and then runs in
 * the order requested. Many tests record callbacks in a trace, often as an observer's letter
 * followed by the value, so the expected order can be read off directly. SubjectTest starts the
 * dispatcher first, because an emission made before that is held back until a frame runs.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reactive/Subject.h"
#include "reactive/SubscribeExtension.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

using Trace = std::vector<std::string>;

class SubjectTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
    }
};

TEST_F(SubjectTest, EmissionWithoutObserversDoesNothing) {
    Subject<int> s;
    s.Emit(1);
    Subject<> v;
    v.Emit();
    EXPECT_TRUE(log.Texts().size() == 1);  // only "Auto Initialize MorvaneRx"
}

TEST_F(SubjectTest, ObserversRunInSubscriptionOrderOnTheCallingMainThread) {
    Subject<int> s;
    Trace trace;
    Subscribe(s, [&](int v) { trace.push_back("a" + std::to_string(v)); });
    Subscribe(s, [&](int v) { trace.push_back("b" + std::to_string(v)); });
    s.Emit(7);
    EXPECT_EQ(trace, (Trace{"a7", "b7"}));
}

TEST_F(SubjectTest, EmitDuringPassRunsAfterThePassInRequestOrder) {
    Subject<int> s;
    Trace trace;
    Subscribe(s, [&](int v) {
        trace.push_back("a" + std::to_string(v));
        if (v == 1) {
            // Returns before anyone has seen 2. If emissions nested directly, the trace would be
            // a1, a2, b2, a3, b3, b1, and b would get its values out of order.
            s.Emit(2);
            s.Emit(3);
        }
    });
    Subscribe(s, [&](int v) { trace.push_back("b" + std::to_string(v)); });
    s.Emit(1);
    EXPECT_EQ(trace, (Trace{"a1", "b1", "a2", "b2", "a3", "b3"}));
}

TEST_F(SubjectTest, NestedDeferralJoinsTheSameDrain) {
    Subject<int> s;
    Trace trace;
    Subscribe(s, [&](int v) {
        trace.push_back(std::to_string(v));
        if (v == 1) {
            s.Emit(2);
            s.Emit(3);
        }
        if (v == 2) s.Emit(4);  // requested inside the nested pass of 2: after 3
    });
    // After the pass of 1 the queue holds 2 and 3. The pass of 2 appends 4 behind 3, and all of it
    // is worked off before this call returns.
    s.Emit(1);
    EXPECT_EQ(trace, (Trace{"1", "2", "3", "4"}));
}

TEST_F(SubjectTest, ObserverSubscribedDuringPassGetsOnlyLaterEmissions) {
    Subject<int> s;
    Trace trace;
    bool added = false;
    Subscribe(s, [&](int v) {
        trace.push_back("a" + std::to_string(v));
        // Without this guard the passes of 2 and 3 would each queue two more emissions, and the
        // drain would never end.
        if (!added) {
            added = true;
            s.Emit(2);  // deferred before the subscription: not seen by c
            Subscribe(s, [&](int w) { trace.push_back("c" + std::to_string(w)); });
            s.Emit(3);  // deferred after it: seen by c
        }
    });
    s.Emit(1);
    EXPECT_EQ(trace, (Trace{"a1", "a2", "a3", "c3"}));
}

TEST_F(SubjectTest, HandleOfDeferredSubscriptionIsValidAtOnce) {
    Subject<int> s;
    int calls = 0;
    Subscribe(s, [&](int) {
        DisposablePtr h = Subscribe(s, [&](int) { ++calls; });
        ASSERT_TRUE(h);
        h->Dispose();  // deferred removal runs after the deferred addition
    });
    s.Emit(1);
    s.Emit(2);
    // Each of the two emissions made a fresh inner subscription and removed it again before the
    // next value, so only the outer observer is left.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.observerCount(), 1u);
}

TEST_F(SubjectTest, ObserverUnsubscribedDuringPassStillGetsThatPass) {
    Subject<int> s;
    Trace trace;
    // Declared ahead of the first observer, which captures it by reference and disposes it during
    // the pass; the handle itself is assigned further down, before the first emission.
    DisposablePtr second;
    Subscribe(s, [&](int v) {
        trace.push_back("a" + std::to_string(v));
        second->Dispose();
    });
    second = Subscribe(s, [&](int v) { trace.push_back("b" + std::to_string(v)); });
    s.Emit(1);
    s.Emit(2);
    EXPECT_EQ(trace, (Trace{"a1", "b1", "a2"}));
}

TEST_F(SubjectTest, DisposeDuringPassFinishesThePassThenRefusesDeferredWork) {
    Subject<int> s;
    Trace trace;
    Subscribe(s, [&](int v) {
        trace.push_back("a" + std::to_string(v));
        s.Dispose();
        s.Emit(9);
        EXPECT_TRUE(Subscribe(s, [](int) {}));  // handle at once; refused at its turn
    });
    Subscribe(s, [&](int v) { trace.push_back("b" + std::to_string(v)); });
    s.Emit(1);
    EXPECT_EQ(trace, (Trace{"a1", "b1"}));
    EXPECT_TRUE(s.isDisposed());
    // One line comes from the refused Emit(9) and one from the refused subscription, which logs
    // the same text.
    EXPECT_EQ(log.Count("Cannot Emit because disposed"), 2);
    s.Emit(3);
    EXPECT_EQ(log.Count("Cannot Emit because disposed"), 3);
    // Outside a pass the refusal happens at once, so the handle is null, unlike the one handed out
    // inside the callback.
    EXPECT_FALSE(Subscribe(s, [](int) {}));
}

// An observer that disposes its own subscription and then asks for a pass at
// once: the pass waits until the current one has notified everyone, behind
// the removal, so the observer is neither called again nor freed while its
// callback is still running.
TEST_F(SubjectTest, InternalEmitFromAnObserverIsDeferredLikeEmit) {
    Subject<int> s;
    Trace trace;
    auto holder = std::make_shared<DisposablePtr>();
    *holder = Subscribe(s, [&s, &trace, holder, tag = std::string("a")](int v) {
        trace.push_back(tag + std::to_string(v));
        if (v != 1) return;
        (*holder)->Dispose();
        s.InternalEmit(2);
        // tag is stored in the closure itself, so this line reads the observer's own storage after
        // its removal was requested. It would read freed memory if the removal had already
        // destroyed the observer.
        trace.push_back(tag + " still running");
    });
    Subscribe(s, [&](int v) { trace.push_back("b" + std::to_string(v)); });
    s.Emit(1);
    EXPECT_EQ(trace, (Trace{"a1", "a still running", "b1", "b2"}));
    // The callback owns the holder, so the handle is taken out of it to leave no path from the
    // callback back to its own subscription.
    holder->reset();
}

TEST_F(SubjectTest, SameObserverTwice) {
    Subject<int> s;
    int calls = 0;
    auto observer = std::make_shared<ObserverAction<int>>([&](int) { ++calls; });
    EXPECT_TRUE(s.Subscribe(observer));
    EXPECT_FALSE(s.Subscribe(observer));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot add an observer twice"));
    s.Emit(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SubjectTest, SameObserverTwiceInsidePassLogsAtDrainAndOneHandleRemovesIt) {
    Subject<int> s;
    int calls = 0;
    auto observer = std::make_shared<ObserverAction<int>>([&](int) { ++calls; });
    DisposablePtr inner;
    auto trigger = Subscribe(s, [&](int v) {
        // The duplicate is noticed only when the queue is worked off, so the caller already has a
        // valid handle by then.
        if (v == 1) inner = s.Subscribe(observer);
    });
    ASSERT_TRUE(s.Subscribe(observer));
    s.Emit(1);
    EXPECT_TRUE(inner);
    EXPECT_EQ(log.Count("Cannot add an observer twice"), 1);
    // This handle came from the refused addition, yet disposing it removes the observer that was
    // added earlier: calls stays at 1 after the second emission.
    inner->Dispose();
    s.Emit(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SubjectTest, SameCallbackSubscribedTwiceIsTwoObservers) {
    Subject<> s;
    int calls = 0;
    // Each Subscribe wraps the callback in an observer of its own. The duplicate check compares
    // observers, not callbacks, so both are accepted.
    auto cb = [&] { ++calls; };
    Subscribe(s, cb);
    Subscribe(s, cb);
    s.Emit();
    EXPECT_EQ(calls, 2);
}

TEST_F(SubjectTest, ThrowingObserverAndDeferredOperationAreLoggedAndOthersRun) {
    Subject<int> s;
    Trace trace;
    Subscribe(s, [&](int v) {
        // The emission is queued before the throw and must survive it, so b still receives 2.
        if (v == 1) s.Emit(2);
        throw std::runtime_error("boom " + std::to_string(v));
    });
    Subscribe(s, [&](int v) { trace.push_back("b" + std::to_string(v)); });
    s.Emit(1);
    EXPECT_EQ(trace, (Trace{"b1", "b2"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "boom 1"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "boom 2"));
    s.Emit(3);  // flags ended cleared
    EXPECT_EQ(trace.back(), "b3");
}

TEST_F(SubjectTest, HandleDisposedTwiceOrAfterSubjectDisposedDoesNothing) {
    auto s = std::make_unique<Subject<int>>();
    DisposablePtr h = Subscribe(*s, [](int) {});
    h->Dispose();
    h->Dispose();
    DisposablePtr h2 = Subscribe(*s, [](int) {});
    s->Dispose();
    h2->Dispose();
    s.reset();
    h2->Dispose();  // subject gone: nothing
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 0u);
}

TEST_F(SubjectTest, SubjectDestroyedByItsOwnObserverLetsThePassEnd) {
    auto s = std::make_unique<Subject<int>>();
    int after = 0;
    // The Subject object is destroyed while its own Emit is still on the call stack. The rest of
    // the pass therefore has to run on state that outlives the object, or the second observer
    // would not be reached.
    Subscribe(*s, [&](int) { s.reset(); });
    Subscribe(*s, [&](int) { ++after; });
    s->Emit(1);
    EXPECT_EQ(after, 1);
    engine->RunFrame();  // the dispatcher lets the state go
}

TEST_F(SubjectTest, PublisherHandsOutTheReadOnlyView) {
    struct Wallet {
        // Subscribe and WaitEmit both work through this base reference, so the Subject itself can
        // stay private.
        Observable<int>& onChanged() { return m_onChanged; }
        void Add(int v) { m_onChanged.Emit(v); }

    private:
        Subject<int> m_onChanged;
    } wallet;
    int got = 0;
    auto handle = Subscribe(wallet.onChanged(), [&](int v) { got = v; });
    wallet.Add(3);
    EXPECT_EQ(got, 3);
    // The token takes the first value emitted after its creation, which is 4 and not the earlier
    // 3.
    auto token = WaitEmit(wallet.onChanged());
    wallet.Add(4);
    EXPECT_EQ(token->Result(), 4);
}

// Sends one value through a subject of its own and compares what arrives. T must be default
// constructible, copyable and comparable with ==.
template <class T>
void ExpectDelivers(T value) {
    Subject<T> s;
    T got{};
    Subscribe(s, [&](const T& v) { got = v; });
    s.Emit(value);
    EXPECT_TRUE(got == value);
}

TEST_F(SubjectTest, DeliversEveryKindOfValueTheSystemUses) {
    struct Record {
        int level = 0;
        bool win = false;
        bool operator==(const Record&) const = default;
    };
    ExpectDelivers<bool>(true);
    ExpectDelivers<std::int8_t>(-5);
    // This value needs more than 32 bits, and 1e300 below is beyond the range of float, so a
    // narrowing step on the way would show.
    ExpectDelivers<std::int64_t>(1LL << 40);
    ExpectDelivers<float>(0.5f);
    ExpectDelivers<double>(1e300);
    ExpectDelivers<std::string>("text");
    ExpectDelivers<Record>({3, true});
    // Shared pointers compare by address, so the observer must receive the same int object and not
    // a copy of it.
    ExpectDelivers<std::shared_ptr<int>>(std::make_shared<int>(1));
}

// Keeps the base SetUp, so its test begins without a dispatcher and decides itself when to start
// one.
class SubjectBeforeDispatcherTest : public ReactiveTest {};

TEST_F(SubjectBeforeDispatcherTest, MainThreadEmissionBeforeDispatcherWaitsForFirstPass) {
    Subject<int> s;
    std::vector<int> got;
    Subscribe(s, [&](int v) { got.push_back(v); });
    s.Emit(1);
    s.Emit(2);
    EXPECT_TRUE(got.empty());
    StartDispatcher();
    // Starting the dispatcher delivers nothing by itself. The held emissions arrive with the next
    // frame, in the order they were made.
    EXPECT_TRUE(got.empty());
    engine->RunFrame();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
