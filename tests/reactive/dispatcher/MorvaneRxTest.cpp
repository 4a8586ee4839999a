#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Time.h"
#include "reactive/DisposableAction.h"
#include "reactive/SubscribeExtension.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

using Trace = std::vector<std::string>;

void OffMain(const std::function<void()>& f) { std::thread(f).join(); }

class MorvaneRxTest : public ReactiveTest {};

TEST_F(MorvaneRxTest, AutoInitializeCreatesAPersistentDispatcherAndLogs) {
    EXPECT_EQ(MorvaneRx::Instance(), nullptr);
    EXPECT_FALSE(MorvaneRx::IsMainThread());
    StartDispatcher();
    ASSERT_NE(MorvaneRx::Instance(), nullptr);
    EXPECT_EQ(MorvaneRx::Instance()->gameObject()->name(), "MorvaneRx");
    EXPECT_TRUE(MorvaneRx::IsMainThread());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Auto Initialize MorvaneRx"));
    MorvaneRx* before = MorvaneRx::Instance();
    engine->LoadEmptyScene("Other");
    EXPECT_EQ(MorvaneRx::Instance(), before);
    bool offMain = true;
    OffMain([&] { offMain = MorvaneRx::IsMainThread(); });
    EXPECT_FALSE(offMain);
}

TEST_F(MorvaneRxTest, RunActionBeforeDispatcherRunsAtFirstPassInArrivalOrder) {
    Trace trace;
    OffMain([&] { MorvaneRx::RunAction([&] { trace.push_back("worker"); }); });
    MorvaneRx::RunAction([&] { trace.push_back("main"); });  // not at once: no main thread yet
    EXPECT_TRUE(trace.empty());
    StartDispatcher();
    engine->RunFrame();
    EXPECT_EQ(trace, (Trace{"worker", "main"}));
}

TEST_F(MorvaneRxTest, QueuedActionsRunInOrderAndAThrowDoesNotStopThePass) {
    StartDispatcher();
    Trace trace;
    OffMain([&] {
        MorvaneRx::RunAction([&] { trace.push_back("1"); });
        MorvaneRx::RunAction([] { throw std::runtime_error("action failed"); });
        MorvaneRx::RunAction(nullptr);
        MorvaneRx::RunAction([&] { trace.push_back("3"); });
    });
    engine->RunFrame();
    EXPECT_EQ(trace, (Trace{"1", "3"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "action failed"));
}

TEST_F(MorvaneRxTest, RunActionOnMainThreadRunsAtOnceAndSwallowsItsException) {
    StartDispatcher();
    bool ran = false;
    MorvaneRx::RunAction([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_NO_THROW(MorvaneRx::RunAction([] { throw std::runtime_error("caught"); }));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "caught"));
}

TEST_F(MorvaneRxTest, ZeroDelayRunsAtOnceOnMainAndAtSecondPassFromElsewhere) {
    StartDispatcher();
    bool now = false;
    MorvaneRx::RunActionDelay([&] { now = true; }, 0, false);
    EXPECT_TRUE(now);
    bool later = false;
    OffMain([&] { MorvaneRx::RunActionDelay([&] { later = true; }, 0, false); });
    engine->RunFrame();
    EXPECT_FALSE(later);  // this pass only starts the entry's clock
    engine->RunFrame();
    EXPECT_TRUE(later);
}

TEST_F(MorvaneRxTest, DelaysFollowTheirClockAtTimeScaleZero) {
    StartDispatcher();
    bool scaled = false, unscaled = false;
    platform::Time::set_timeScale(0);
    MorvaneRx::RunActionDelayScaledTime([&] { scaled = true; }, 1);
    MorvaneRx::RunActionDelayUnscaledTime([&] { unscaled = true; }, 1);
    engine->AdvanceSeconds(0.9f);
    EXPECT_FALSE(unscaled);
    engine->AdvanceSeconds(0.2f);
    EXPECT_TRUE(unscaled);
    engine->AdvanceSeconds(5);
    EXPECT_FALSE(scaled);  // scaled time stands still
    platform::Time::set_timeScale(1);
    engine->AdvanceSeconds(0.9f);
    EXPECT_FALSE(scaled);
    engine->AdvanceSeconds(0.2f);
    EXPECT_TRUE(scaled);
}

TEST_F(MorvaneRxTest, DueTogetherRunInScheduleOrderRegardlessOfDelay) {
    StartDispatcher();
    Trace trace;
    MorvaneRx::RunActionDelay([&] { trace.push_back("long"); }, 0.05f, false);
    MorvaneRx::RunActionDelay([&] { trace.push_back("short"); }, 0.01f, false);
    engine->RunFrame();  // clocks start
    engine->RunFrame(0.1f);
    EXPECT_EQ(trace, (Trace{"long", "short"}));
}

TEST_F(MorvaneRxTest, DelayedActionSchedulingAnotherStartsItsClockNextPass) {
    StartDispatcher();
    Trace trace;
    MorvaneRx::RunActionDelay(
        [&] {
            trace.push_back("first");
            MorvaneRx::RunActionDelay([&] { trace.push_back("second"); }, 0.001f, false);
            MorvaneRx::RunActionDelay([&] { trace.push_back("zero"); }, 0, false);
        },
        0.001f, false);
    engine->RunFrame();
    engine->RunFrame();
    EXPECT_EQ(trace, (Trace{"first", "zero"}));
    engine->RunFrame();  // clock of "second" starts here
    EXPECT_EQ(trace.size(), 2u);
    engine->RunFrame();
    EXPECT_EQ(trace, (Trace{"first", "zero", "second"}));
}

TEST_F(MorvaneRxTest, ActionsOfTheQueueSeeDelayedEntriesInTheSamePass) {
    StartDispatcher();
    bool ran = false;
    OffMain([&] {
        MorvaneRx::RunAction([&] { MorvaneRx::RunActionDelay([&] { ran = true; }, 0.001f, false); });
    });
    engine->RunFrame();  // queued action adds the entry; step 3 of the same pass starts its clock
    EXPECT_FALSE(ran);
    engine->RunFrame();
    EXPECT_TRUE(ran);
}

TEST_F(MorvaneRxTest, RunFuncOnAndOffMainThread) {
    StartDispatcher();
    auto ok = MorvaneRx::RunFunc<int>([] { return 4; });
    EXPECT_EQ(ok->Result(), 4);
    auto failed = MorvaneRx::RunFunc<int>([]() -> int { throw std::runtime_error("func failed"); });
    ASSERT_TRUE(failed->IsFaulted());
    EXPECT_THROW(failed->Result(), std::runtime_error);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "func failed"));

    std::shared_ptr<WaitToken<int>> pending;
    OffMain([&] { pending = MorvaneRx::RunFunc<int>([]() -> int { throw std::logic_error("later"); }); });
    EXPECT_FALSE(pending->IsFinished());
    engine->RunFrame();
    EXPECT_TRUE(pending->IsFaulted());

    auto delayed = MorvaneRx::RunFuncDelay<int>([] { return 8; }, 0.001f, true);
    EXPECT_FALSE(delayed->IsFinished());
    engine->RunFrames(2);
    EXPECT_EQ(delayed->Result(), 8);
}

platform::Routine MarkEachFrame(int* counter) {
    while (true) {
        ++*counter;
        co_yield nullptr;
    }
}

TEST_F(MorvaneRxTest, RunCoroutineBeforeDispatcherStartsAtFirstPassAndIsRefusedOffMainAfter) {
    int early = 0;
    OffMain([&] { EXPECT_FALSE(MorvaneRx::RunCoroutine(MarkEachFrame(&early)).IsValid()); });
    StartDispatcher();
    EXPECT_EQ(early, 0);
    engine->RunFrame();
    EXPECT_EQ(early, 1);

    int late = 0;
    OffMain([&] { EXPECT_FALSE(MorvaneRx::RunCoroutine(MarkEachFrame(&late)).IsValid()); });
    engine->RunFrames(2);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Only call RunCoroutine in main thread, use RunCoroutineAsync instead"));

    int onMain = 0;
    platform::RoutineHandle h = MorvaneRx::RunCoroutine(MarkEachFrame(&onMain));
    EXPECT_EQ(onMain, 1);  // first step before the call returns
    MorvaneRx::StopRunCoroutine(h);
    engine->RunFrames(2);
    EXPECT_EQ(onMain, 1);
}

TEST_F(MorvaneRxTest, RunCoroutineAsyncFromAnotherThreadFinishesWithTheHandle) {
    StartDispatcher();
    int counter = 0;
    std::shared_ptr<WaitToken<platform::RoutineHandle>> token;
    OffMain([&] { token = MorvaneRx::RunCoroutineAsync(MarkEachFrame(&counter)); });
    EXPECT_FALSE(token->IsFinished());
    engine->RunFrame();
    ASSERT_TRUE(token->HasResulted());
    EXPECT_TRUE(engine->routines().IsRunning(token->Result()));
    OffMain([&] { MorvaneRx::StopRunCoroutine(token->Result()); });
    engine->RunFrame();
    EXPECT_FALSE(engine->routines().IsRunning(token->Result()));
}

TEST_F(MorvaneRxTest, RegistrySweepRunsAtSceneLoadForDestroyedObjectsOnly) {
    StartDispatcher();
    int disposedDead = 0, disposedAlive = 0, disposedCanceled = 0;
    platform::SceneObject* dead = engine->CreateObject("dead");
    platform::SceneObject* alive = engine->CreateObject("alive");
    engine->DontDestroyOnLoad(alive);
    auto hDead = std::make_shared<DisposableAction>([&] { ++disposedDead; });
    auto hAlive = std::make_shared<DisposableAction>([&] { ++disposedAlive; });
    auto hCanceled = std::make_shared<DisposableAction>([&] { ++disposedCanceled; });
    MorvaneRx::DisposeWhenObjectDestroyed(hDead, dead);
    MorvaneRx::DisposeWhenObjectDestroyed(hAlive, alive);
    MorvaneRx::DisposeWhenObjectDestroyed(hCanceled, dead);
    EXPECT_THROW(MorvaneRx::DisposeWhenObjectDestroyed(hDead, alive), std::invalid_argument);
    MorvaneRx::CancelDisposeWhenObjectDestroyed(hCanceled);
    MorvaneRx::CancelDisposeWhenObjectDestroyed(hCanceled);  // not registered: nothing
    engine->Destroy(dead);
    engine->RunFrames(3);
    EXPECT_EQ(disposedDead, 0);  // not at the destruction
    engine->LoadEmptyScene("A");
    engine->LoadEmptyScene("B");
    EXPECT_EQ(disposedDead, 1);
    EXPECT_EQ(disposedAlive, 0);
    EXPECT_EQ(disposedCanceled, 0);
    EXPECT_EQ(MorvaneRx::RegisteredDisposableCount(), 1u);
}

TEST_F(MorvaneRxTest, NullObjectCountsAsDestroyedAtNextSweep) {
    StartDispatcher();
    int disposed = 0;
    MorvaneRx::DisposeWhenObjectDestroyed(std::make_shared<DisposableAction>([&] { ++disposed; }), nullptr);
    MorvaneRx::DisposeWhenObjectDestroyed(nullptr, nullptr);
    engine->LoadEmptyScene("A", platform::LoadSceneMode::Additive);
    EXPECT_EQ(disposed, 1);
}

TEST_F(MorvaneRxTest, PauseAndQuitStreamsFollowTheEngine) {
    StartDispatcher();
    std::vector<bool> pauses;
    int quits = 0;
    Subscribe(MorvaneRx::onApplicationPause, [&](bool p) { pauses.push_back(p); });
    Subscribe(MorvaneRx::onApplicationQuit, [&] { ++quits; });
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    engine->SendApplicationQuit();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
}

TEST_F(MorvaneRxTest, OnUpdateEmitsOncePerFrameAfterTheQueues) {
    StartDispatcher();
    Trace trace;
    Subscribe(MorvaneRx::onUpdate, [&] { trace.push_back("update"); });
    OffMain([&] { MorvaneRx::RunAction([&] { trace.push_back("queued"); }); });
    engine->RunFrames(2);
    EXPECT_EQ(trace, (Trace{"queued", "update", "update"}));
}

TEST_F(MorvaneRxTest, CachedTimesFollowTheEngine) {
    StartDispatcher();
    engine->AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(MorvaneRx::unscaledTime(), platform::Time::unscaledTime());
    float seen = -1;
    OffMain([&] { seen = MorvaneRx::time(); });
    EXPECT_FLOAT_EQ(seen, platform::Time::time());
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
