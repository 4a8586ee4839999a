/*
 * Checks how the dispatcher runs immediate and delayed actions, disposes handles tied to scene
 * objects, and passes on pause and quit. Each test first loads a scene through StartDispatcher,
 * which runs the start-up hook. Time then moves only as the test runs frames or advances seconds,
 * so delays are checked without real waiting. The handle registry is swept by scene loads, not by
 * frames.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "reactive/DisposableAction.h"
#include "reactive/SubscribeExtension.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

using Trace = std::vector<std::string>;

class MorvaneRxTest : public ReactiveTest {};

TEST_F(MorvaneRxTest, RunActionOnMainThreadRunsAtOnceAndSwallowsItsException) {
    StartDispatcher();
    bool ran = false;
    MorvaneRx::RunAction([&] { ran = true; });
    EXPECT_TRUE(ran);
    // The exception does not reach the caller, so the log entry is the only sign of it.
    EXPECT_NO_THROW(MorvaneRx::RunAction([] { throw std::runtime_error("caught"); }));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "caught"));
}

TEST_F(MorvaneRxTest, DelaysFollowTheirClockAtTimeScaleZero) {
    StartDispatcher();
    bool scaled = false, unscaled = false;
    // Set before scheduling, so the scaled delay gains nothing while the unscaled one runs on.
    platform::Time::set_timeScale(0);
    MorvaneRx::RunActionDelayScaledTime([&] { scaled = true; }, 1);
    MorvaneRx::RunActionDelayUnscaledTime([&] { unscaled = true; }, 1);
    engine->AdvanceSeconds(0.9f);
    EXPECT_FALSE(unscaled);
    // 0.9 + 0.2 = 1.1 seconds, just past the delay of 1.
    engine->AdvanceSeconds(0.2f);
    EXPECT_TRUE(unscaled);
    engine->AdvanceSeconds(5);
    EXPECT_FALSE(scaled);  // scaled time stands still
    platform::Time::set_timeScale(1);
    // The scaled clock starts from zero here, since the 6.1 seconds before added nothing: 0.9 is
    // too early and 1.1 is enough.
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
    // One step of 0.1 exceeds both 0.05 and 0.01, so both fall due in the same pass and the order
    // of scheduling decides.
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
            // A zero delay needs no pass to start its clock, so it runs in the same frame as
            // "first" and overtakes "second", which was scheduled before it.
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

// A delayed function that throws faults its token with that exception (it is
// not canceled), logged, at the pass after its delay ran out.
TEST_F(MorvaneRxTest, RunFuncDelayThatThrowsFaultsItsToken) {
    StartDispatcher();
    for (bool unscaled : {false, true}) {
        // Otherwise the message from the first round would satisfy the log check of the second.
        log.Clear();
        auto token = MorvaneRx::RunFuncDelay<int>([]() -> int { throw std::logic_error("delayed failure"); },
                                                  0.5f, unscaled);
        engine->AdvanceSeconds(0.4f);
        EXPECT_FALSE(token->IsFinished());
        engine->AdvanceSeconds(0.2f);
        ASSERT_TRUE(token->IsFinished());
        EXPECT_TRUE(token->IsFaulted());
        EXPECT_FALSE(token->IsCanceled());
        // The token keeps the exception and throws it again, with its type, to whoever asks for
        // the result.
        EXPECT_THROW(token->Result(), std::logic_error);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "delayed failure"));
    }
}

TEST_F(MorvaneRxTest, RegistrySweepRunsAtSceneLoadForDestroyedObjectsOnly) {
    StartDispatcher();
    int disposedDead = 0, disposedAlive = 0, disposedCanceled = 0;
    platform::SceneObject* dead = engine->CreateObject("dead");
    platform::SceneObject* alive = engine->CreateObject("alive");
    // Without this the scene loads below would destroy the object too, and its handle would
    // rightly be disposed.
    engine->KeepAcrossSceneLoads(alive);
    auto hDead = std::make_shared<DisposableAction>([&] { ++disposedDead; });
    auto hAlive = std::make_shared<DisposableAction>([&] { ++disposedAlive; });
    auto hCanceled = std::make_shared<DisposableAction>([&] { ++disposedCanceled; });
    MorvaneRx::DisposeWhenObjectDestroyed(hDead, dead);
    MorvaneRx::DisposeWhenObjectDestroyed(hAlive, alive);
    // Tied to the same object as `hDead`, so only the cancellation can spare it.
    MorvaneRx::DisposeWhenObjectDestroyed(hCanceled, dead);
    // A handle can be registered once only, even for a different object.
    EXPECT_THROW(MorvaneRx::DisposeWhenObjectDestroyed(hDead, alive), std::invalid_argument);
    MorvaneRx::CancelDisposeWhenObjectDestroyed(hCanceled);
    MorvaneRx::CancelDisposeWhenObjectDestroyed(hCanceled);  // not registered: nothing
    engine->Destroy(dead);
    engine->RunFrames(3);
    EXPECT_EQ(disposedDead, 0);  // not at the destruction
    engine->LoadEmptyScene("A");
    // The second load shows that a disposed handle has left the registry, since the count stays at
    // 1.
    engine->LoadEmptyScene("B");
    EXPECT_EQ(disposedDead, 1);
    EXPECT_EQ(disposedAlive, 0);
    EXPECT_EQ(disposedCanceled, 0);
    // Only `hAlive` remains: one handle was disposed and one canceled.
    EXPECT_EQ(MorvaneRx::RegisteredDisposableCount(), 1u);
}

TEST_F(MorvaneRxTest, NullObjectCountsAsDestroyedAtNextSweep) {
    StartDispatcher();
    int disposed = 0;
    MorvaneRx::DisposeWhenObjectDestroyed(std::make_shared<DisposableAction>([&] { ++disposed; }), nullptr);
    // A null handle is accepted without an exception, and the next sweep copes with it.
    MorvaneRx::DisposeWhenObjectDestroyed(nullptr, nullptr);
    // An additive load, which keeps the current scenes, sweeps the registry as well.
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

}  // namespace
}  // namespace Morvane::RxSystem::testing
