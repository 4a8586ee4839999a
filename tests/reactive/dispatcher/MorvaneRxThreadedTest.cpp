// The dispatcher seen from other threads: hand-over, delays, functions and
// routines started off the main thread.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "reactive/SubscribeExtension.h"
#include "tests/reactive/OffMainThread.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

using Trace = std::vector<std::string>;

// Leaves SetUp alone instead of starting the dispatcher there, because several tests have to act
// before it exists; each test calls StartDispatcher at the point it needs.
class MorvaneRxThreadedTest : public ReactiveTest {};

// Counts before it yields, so a first step shows up in the counter at once. The loop has no end,
// so the counter must outlive every step the routine still gets.
platform::Routine MarkEachFrame(int* counter) {
    while (true) {
        ++*counter;
        co_yield nullptr;
    }
}

TEST_F(MorvaneRxThreadedTest, AutoInitializeCreatesAPersistentDispatcherAndLogs) {
    // Until the dispatcher starts there is no known main thread, so even the thread that runs the
    // test is not reported as one.
    EXPECT_EQ(MorvaneRx::Instance(), nullptr);
    EXPECT_FALSE(MorvaneRx::IsMainThread());
    StartDispatcher();
    ASSERT_NE(MorvaneRx::Instance(), nullptr);
    EXPECT_EQ(MorvaneRx::Instance()->gameObject()->name(), "MorvaneRx");
    EXPECT_TRUE(MorvaneRx::IsMainThread());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Auto Initialize MorvaneRx"));
    MorvaneRx* before = MorvaneRx::Instance();
    // The same pointer after a scene load shows that the dispatcher object is neither destroyed
    // nor created anew with the scene.
    engine->LoadEmptyScene("Other");
    EXPECT_EQ(MorvaneRx::Instance(), before);
    bool offMain = true;
    OffMain([&] { offMain = MorvaneRx::IsMainThread(); });
    EXPECT_FALSE(offMain);
}

TEST_F(MorvaneRxThreadedTest, RunActionBeforeDispatcherRunsAtFirstPassInArrivalOrder) {
    Trace trace;
    // The expected order holds only because OffMain returns after its body has run, so "worker" is
    // queued before "main".
    OffMain([&] { MorvaneRx::RunAction([&] { trace.push_back("worker"); }); });
    MorvaneRx::RunAction([&] { trace.push_back("main"); });  // not at once: no main thread yet
    EXPECT_TRUE(trace.empty());
    StartDispatcher();
    engine->RunFrame();
    EXPECT_EQ(trace, (Trace{"worker", "main"}));
}

TEST_F(MorvaneRxThreadedTest, QueuedActionsRunInOrderAndAThrowDoesNotStopThePass) {
    StartDispatcher();
    Trace trace;
    OffMain([&] {
        MorvaneRx::RunAction([&] { trace.push_back("1"); });
        MorvaneRx::RunAction([] { throw std::runtime_error("action failed"); });
        // A null action between two others leaves no mark in the trace and does not keep "3" from
        // running.
        MorvaneRx::RunAction(nullptr);
        MorvaneRx::RunAction([&] { trace.push_back("3"); });
    });
    engine->RunFrame();
    EXPECT_EQ(trace, (Trace{"1", "3"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "action failed"));
}

TEST_F(MorvaneRxThreadedTest, ZeroDelayRunsAtOnceOnMainAndAtSecondPassFromElsewhere) {
    StartDispatcher();
    bool now = false;
    // On the main thread a zero delay is no delay: the action has run before the call returns,
    // with no frame in between.
    MorvaneRx::RunActionDelay([&] { now = true; }, 0, false);
    EXPECT_TRUE(now);
    bool later = false;
    OffMain([&] { MorvaneRx::RunActionDelay([&] { later = true; }, 0, false); });
    engine->RunFrame();
    EXPECT_FALSE(later);  // this pass only starts the entry's clock
    engine->RunFrame();
    EXPECT_TRUE(later);
}

TEST_F(MorvaneRxThreadedTest, ActionsOfTheQueueSeeDelayedEntriesInTheSamePass) {
    StartDispatcher();
    bool ran = false;
    OffMain([&] {
        // The outer action runs on the main thread, but a delay above zero still makes an entry
        // instead of a direct call. The entry has to be due by the second pass, so 0.001 s must be
        // shorter than a frame.
        MorvaneRx::RunAction([&] { MorvaneRx::RunActionDelay([&] { ran = true; }, 0.001f, false); });
    });
    engine->RunFrame();  // queued action adds the entry; step 3 of the same pass starts its clock
    EXPECT_FALSE(ran);
    engine->RunFrame();
    EXPECT_TRUE(ran);
}

TEST_F(MorvaneRxThreadedTest, RunFuncOnAndOffMainThread) {
    StartDispatcher();
    auto ok = MorvaneRx::RunFunc<int>([] { return 4; });
    EXPECT_EQ(ok->Result(), 4);
    // On the main thread the function runs inside the call, so the token is already faulted on
    // return. The exception does not leave RunFunc: it is logged, and Result throws it again.
    auto failed = MorvaneRx::RunFunc<int>([]() -> int { throw std::runtime_error("func failed"); });
    ASSERT_TRUE(failed->IsFaulted());
    EXPECT_THROW(failed->Result(), std::runtime_error);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "func failed"));

    std::shared_ptr<WaitToken<int>> pending;
    // Off the main thread the caller gets a token that is still open; the function runs, and here
    // throws, in the next pass.
    OffMain([&] { pending = MorvaneRx::RunFunc<int>([]() -> int { throw std::logic_error("later"); }); });
    EXPECT_FALSE(pending->IsFinished());
    engine->RunFrame();
    EXPECT_TRUE(pending->IsFaulted());

    // A delay above zero leaves the token open even on the main thread. It takes two frames: one
    // pass starts the clock, the next finds 0.001 s gone by.
    auto delayed = MorvaneRx::RunFuncDelay<int>([] { return 8; }, 0.001f, true);
    EXPECT_FALSE(delayed->IsFinished());
    engine->RunFrames(2);
    EXPECT_EQ(delayed->Result(), 8);
}

TEST_F(MorvaneRxThreadedTest, RunCoroutineBeforeDispatcherStartsAtFirstPassAndIsRefusedOffMainAfter) {
    int early = 0;
    // With no dispatcher yet, the routine is kept for later although the handle is invalid, so an
    // invalid handle alone does not mean that the routine was refused.
    OffMain([&] { EXPECT_FALSE(MorvaneRx::RunCoroutine(MarkEachFrame(&early)).IsValid()); });
    StartDispatcher();
    // Starting the dispatcher does not step the kept routine; only the first frame does.
    EXPECT_EQ(early, 0);
    engine->RunFrame();
    EXPECT_EQ(early, 1);

    int late = 0;
    // Once a main thread is known, the same call from elsewhere is dropped: invalid handle, an
    // error in the log, and no step even after two frames.
    OffMain([&] { EXPECT_FALSE(MorvaneRx::RunCoroutine(MarkEachFrame(&late)).IsValid()); });
    engine->RunFrames(2);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Only call RunCoroutine in main thread, use RunCoroutineAsync instead"));

    int onMain = 0;
    platform::RoutineHandle h = MorvaneRx::RunCoroutine(MarkEachFrame(&onMain));
    EXPECT_EQ(onMain, 1);  // first step before the call returns
    // Stopped before any further frame, so the count stays at the one step taken inside
    // RunCoroutine.
    MorvaneRx::StopRunCoroutine(h);
    engine->RunFrames(2);
    EXPECT_EQ(onMain, 1);
}

TEST_F(MorvaneRxThreadedTest, RunCoroutineAsyncFromAnotherThreadFinishesWithTheHandle) {
    StartDispatcher();
    int counter = 0;
    std::shared_ptr<WaitToken<platform::RoutineHandle>> token;
    OffMain([&] { token = MorvaneRx::RunCoroutineAsync(MarkEachFrame(&counter)); });
    // The routine is handed over to the main thread, so its handle exists, and the token finishes,
    // only after the next pass.
    EXPECT_FALSE(token->IsFinished());
    engine->RunFrame();
    ASSERT_TRUE(token->HasResulted());
    EXPECT_TRUE(engine->routines().IsRunning(token->Result()));
    // Stopping is allowed from another thread too, but the test relies on it only after one more
    // frame.
    OffMain([&] { MorvaneRx::StopRunCoroutine(token->Result()); });
    engine->RunFrame();
    EXPECT_FALSE(engine->routines().IsRunning(token->Result()));
}

TEST_F(MorvaneRxThreadedTest, OnUpdateEmitsOncePerFrameAfterTheQueues) {
    StartDispatcher();
    Trace trace;
    Subscribe(MorvaneRx::onUpdate, [&] { trace.push_back("update"); });
    OffMain([&] { MorvaneRx::RunAction([&] { trace.push_back("queued"); }); });
    engine->RunFrames(2);
    // Frame one runs the queued action and then emits; frame two has an empty queue and only
    // emits, hence one "queued" and two "update".
    EXPECT_EQ(trace, (Trace{"queued", "update", "update"}));
}

TEST_F(MorvaneRxThreadedTest, CachedTimesFollowTheEngine) {
    StartDispatcher();
    engine->AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(MorvaneRx::unscaledTime(), platform::Time::unscaledTime());
    // Starts at a value the clock does not reach, so a worker that never wrote would fail the
    // comparison.
    float seen = -1;
    OffMain([&] { seen = MorvaneRx::time(); });
    EXPECT_FLOAT_EQ(seen, platform::Time::time());
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
