/*
 * Checks the helpers built on a stream's Subscribe: once, until an object is destroyed, waiting
 * for a single value, and their combinations. The once forms drop their subscription at the first
 * value. The until-destroy forms tie it to a scene object and register it with MorvaneRx; after
 * the object is gone, the next emission or scene load releases it. Several tests therefore watch
 * the subject's observer count and the number of registered disposables besides the callbacks.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reactive/DisposableAction.h"
#include "reactive/SubscribeExtension.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class SubscribeExtensionTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
    }
};

TEST_F(SubscribeExtensionTest, SubscribeOnceCallsOnceAndCanBeCanceled) {
    Subject<int> s;
    std::vector<int> got;
    auto h = SubscribeOnce(s, [&](int v) { got.push_back(v); });
    s.Emit(1);
    s.Emit(2);
    EXPECT_EQ(got, (std::vector<int>{1}));
    // The once observer removed itself in the pass of 1, so the emission of 2 found nobody.
    EXPECT_EQ(s.observerCount(), 0u);
    auto canceled = SubscribeOnce(s, [&](int v) { got.push_back(v); });
    canceled->Dispose();
    s.Emit(3);
    EXPECT_EQ(got, (std::vector<int>{1}));
}

// An earlier observer emits again during the pass, so a second emission is
// queued before the once-subscription's own removal: every once form still
// calls back once (and a token is set once, without the late-finish error).
TEST_F(SubscribeExtensionTest, OnceFormsRunOnceAlsoForAnEmissionQueuedBeforeTheirRemoval) {
    platform::SceneObject* owner = engine->CreateObject("Owner");
    struct Case {
        const char* name;
        // Subscribes in the case's own way and returns a reader for what arrived, so one loop can
        // check callbacks and tokens alike.
        std::function<std::function<std::vector<int>()>(Subject<int>&)> subscribe;
    };
    const std::vector<Case> cases = {
        {"SubscribeOnce",
         [](Subject<int>& s) {
             auto got = std::make_shared<std::vector<int>>();
             SubscribeOnce(s, [got](int v) { got->push_back(v); });
             return [got] { return *got; };
         }},
        {"SubscribeOnceUntilDestroy",
         [owner](Subject<int>& s) {
             auto got = std::make_shared<std::vector<int>>();
             SubscribeOnceUntilDestroy(
                 s, [got](int v) { got->push_back(v); }, owner);
             return [got] { return *got; };
         }},
        {"WaitEmit",
         [](Subject<int>& s) {
             auto token = WaitEmit(s);
             // The reader shares the token and asks for its result only when called, which the
             // loop does after the emission.
             return [token] { return std::vector<int>{token->Result()}; };
         }},
        {"WaitEmitUntilDestroy",
         [owner](Subject<int>& s) {
             auto token = WaitEmitUntilDestroy(s, owner);
             return [token] { return std::vector<int>{token->Result()}; };
         }},
    };
    for (const Case& c : cases) {
        // The log is shared by the cases, so it is cleared to let the error check below cover this
        // case alone.
        log.Clear();
        Subject<int> s;
        // Has to be subscribed before the once form. In the pass of 1 it queues the emission of 2
        // first and the once form's removal lands behind it, so the pass of 2 still reaches the
        // once observer, which must ignore it.
        Subscribe(s, [&](int v) {
            if (v == 1) s.Emit(2);
        });
        auto seen = c.subscribe(s);
        s.Emit(1);
        EXPECT_EQ(seen(), (std::vector<int>{1})) << c.name;
        // The one observer left is the emitter subscribed above.
        EXPECT_EQ(s.observerCount(), 1u) << c.name;
        EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty()) << c.name;
    }
}

// A stream that calls its observer at once and notes when the handle it gave
// out is disposed.
class TracingObservable final : public BasicObservable<int> {
public:
    explicit TracingObservable(std::vector<std::string>& trace) : m_trace(trace) {}
    // Keeps only the latest observer. Disposing the handle writes to the trace but leaves
    // m_observer set, so a test can still send values to an observer whose subscription has ended.
    DisposablePtr Subscribe(std::shared_ptr<BasicObserver<int>> observer) override {
        m_observer = std::move(observer);
        return std::make_shared<DisposableAction>([this] { m_trace.push_back("disposed"); });
    }
    void Emit(int v) { m_observer->Emit(v); }

private:
    // Held by reference, and the handles capture this, so the trace must outlive the stream and
    // the stream must outlive the use of its handles.
    std::vector<std::string>& m_trace;
    std::shared_ptr<BasicObserver<int>> m_observer;
};

TEST_F(SubscribeExtensionTest, SubscribeOnceDisposesItsSubscriptionBeforeCallingBack) {
    std::vector<std::string> trace;
    TracingObservable stream(trace);
    SubscribeOnce(stream, [&](int) { trace.push_back("callback"); });
    stream.Emit(1);
    stream.Emit(2);  // reaches the observer again (this stream does not remove it)
    // The second value adds neither another disposal nor another callback.
    EXPECT_EQ(trace, (std::vector<std::string>{"disposed", "callback"}));
}

TEST_F(SubscribeExtensionTest, UntilDestroyRefusesMissingOrDestroyedObject) {
    Subject<> s;
    EXPECT_FALSE(SubscribeUntilDestroy(
        s, [] {}, nullptr));
    // The reference still names the object after its destruction. The call below must treat it
    // like the null pointer above and log the same line.
    platform::Ref<platform::SceneObject> o = engine->CreateObject("gone");
    engine->Destroy(o.Lock());
    engine->RunFrame();
    EXPECT_FALSE(SubscribeOnceUntilDestroy(
        s, [] {}, o));
    EXPECT_EQ(log.Count("Cannot subscribe with object null!"), 2);
    EXPECT_EQ(s.observerCount(), 0u);
    EXPECT_EQ(MorvaneRx::RegisteredDisposableCount(), 0u);
}

TEST_F(SubscribeExtensionTest, UntilDestroyStopsAfterDestructionAndReleasesAtNextEmission) {
    Subject<int> s;
    platform::SceneObject* o = engine->CreateObject("owner");
    int calls = 0;
    auto h = SubscribeUntilDestroy(
        s, [&](int) { ++calls; }, o);
    ASSERT_TRUE(h);
    s.Emit(1);
    EXPECT_EQ(MorvaneRx::RegisteredDisposableCount(), 1u);
    engine->Destroy(o);
    engine->RunFrame();
    // Destroying the object left the subscription in place. This emission finds the object gone,
    // skips the callback and releases both the subscription and its registration.
    s.Emit(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.observerCount(), 0u);
    EXPECT_EQ(MorvaneRx::RegisteredDisposableCount(), 0u);
}

TEST_F(SubscribeExtensionTest, UntilDestroyIsReleasedAtNextSceneLoadWithoutEmission) {
    Subject<int> s;
    platform::SceneObject* o = engine->CreateObject("owner");
    SubscribeUntilDestroy(
        s, [](int) {}, o);
    engine->Destroy(o);
    engine->RunFrame();
    EXPECT_EQ(s.observerCount(), 1u);  // not at the destruction itself
    // The additive mode leaves the current scene loaded, so the release comes from the load itself
    // and not from unloading a scene.
    engine->LoadEmptyScene("Next", platform::LoadSceneMode::Additive);
    EXPECT_EQ(s.observerCount(), 0u);
    EXPECT_EQ(MorvaneRx::RegisteredDisposableCount(), 0u);
}

TEST_F(SubscribeExtensionTest, DisposingUntilDestroyHandleDropsItsRegistration) {
    Subject<int> s;
    platform::SceneObject* o = engine->CreateObject("owner");
    auto h = SubscribeUntilDestroy(
        s, [](int) {}, o);
    auto once = SubscribeOnceUntilDestroy(
        s, [](int) {}, o);
    // Both forms register once each. One is then released by hand and the other by its own
    // callback, and either way must clear the registration too.
    EXPECT_EQ(MorvaneRx::RegisteredDisposableCount(), 2u);
    h->Dispose();
    s.Emit(1);  // the once callback disposes its own handle
    EXPECT_EQ(MorvaneRx::RegisteredDisposableCount(), 0u);
    EXPECT_EQ(s.observerCount(), 0u);
}

TEST_F(SubscribeExtensionTest, OnceUntilDestroyDoesNotCallBackForDestroyedObject) {
    Subject<int> s;
    platform::SceneObject* o = engine->CreateObject("owner");
    int calls = 0;
    SubscribeOnceUntilDestroy(
        s, [&](int) { ++calls; }, o);
    engine->Destroy(o);
    engine->RunFrame();
    s.Emit(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.observerCount(), 0u);
}

TEST_F(SubscribeExtensionTest, WaitEmitUntilDestroyCancelsForMissingObject) {
    Subject<int> s;
    // A missing object is not reported as an error here. The caller still gets a token, and it
    // ends up canceled instead of holding a value.
    auto token = WaitEmitUntilDestroy(s, nullptr);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 0u);
    s.Emit(1);
    EXPECT_TRUE(token->IsCanceled());
    platform::SceneObject* o = engine->CreateObject("alive");
    auto ok = WaitEmitUntilDestroy(s, o);
    s.Emit(5);
    EXPECT_EQ(ok->Result(), 5);
}

TEST_F(SubscribeExtensionTest, WaitEmitOnDisposedSubjectNeverFinishes) {
    Subject<> s;
    s.Dispose();
    // The refused subscription is only logged. The token is handed out all the same, and with no
    // observer behind it nothing will ever set it.
    auto token = WaitEmit(s);
    EXPECT_FALSE(token->IsFinished());
    EXPECT_TRUE(log.Contains("Cannot Emit because disposed"));
}

TEST_F(SubscribeExtensionTest, OnceSubscriptionDoesNotLeakItsCallbackState) {
    auto witness = std::make_shared<int>(0);
    std::weak_ptr<int> weak = witness;
    {
        Subject<> s;
        SubscribeOnce(s, [witness] { ++*witness; });
        // From here on the callback's copy is the only owner, so weak expires exactly when the
        // callback is destroyed. The check stays inside the scope, where the subject still lives
        // and its destructor cannot be what freed the callback.
        witness.reset();
        s.Emit();
        EXPECT_TRUE(weak.expired());  // callback, handle and observer are gone after the call
    }
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
