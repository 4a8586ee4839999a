// Tweens on the virtual clock: start values, delays, loops, kill and complete,
// update kinds, destroyed targets and the order of completions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TweenTest, RunsFromTheValueItFindsWhenItStartsAfterItsDelay) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* t = engine.CreateObject("Box")->transform();
    Tweens::Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    engine.RunFrame(0.25f);
    ExpectVec(t->position(), {0, 0, 0});
    t->set_position({2, 0, 0});  // moved during the delay: the tween starts here
    engine.RunFrame(0.25f);
    engine.RunFrame(0.5f);
    ExpectVec(t->position(), {6, 0, 0});
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    ExpectVec(t->position(), {10, 0, 0});
}

TEST(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* t = engine.CreateObject("Box")->transform();
    Tweens::MoveX(t, 4, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveY(t, 8, 1).SetEase(Ease::Linear);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    ExpectVec(t->position(), {2, 4, 0});
}

TEST(TweenTest, LoopsRestartGoBackAndForthOrAddUp) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    struct Row {
        LoopType type;
        std::vector<float> expected;  // after each 0.5 s, with two loops of 1 s
    };
    const std::vector<Row> rows{{LoopType::Restart, {5, 0, 5, 10, 10}},
                                {LoopType::Yoyo, {5, 10, 5, 0, 0}},
                                {LoopType::Incremental, {5, 10, 15, 20, 20}}};
    std::vector<float> values(rows.size(), -1);
    std::vector<int> steps(rows.size(), 0), completes(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Tweens::Float(0, 10, 1, [&values, i](float v) { values[i] = v; })
            .SetEase(Ease::Linear)
            .SetLoops(2, rows[i].type)
            .OnStepComplete([&steps, i] { ++steps[i]; })
            .OnComplete([&completes, i] { ++completes[i]; });
    for (std::size_t f = 0; f < 5; ++f) {
        engine.RunFrame(0.5f);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(values[i], rows[i].expected[f], 1e-4) << "row " << i << " frame " << f;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(steps[i], 2);
        EXPECT_EQ(completes[i], 1);
    }
    // The restart row shows the start of its second loop at 1 s (it restarted).
}

TEST(TweenTest, InfiniteLoopsNeverComplete) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    int completes = 0, steps = 0;
    float v = 0;
    Tween t = Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.25f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(v, 0, 1e-5);  // ten passes: back at the start
}

TEST(TweenTest, KillWithoutCompletingStopsWhereItIs) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    float v = 0;
    int completes = 0, kills = 0;
    Tween t = Tweens::Float(0, 10, 1, [&](float x) { v = x; })
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    engine.RunFrame(0.25f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    engine.RunFrames(10);
    EXPECT_NEAR(v, 2.5f, 1e-5);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    t.Kill(true);  // a dead handle does nothing
    t.SetEase(Ease::InBack).OnComplete([&] { ++completes; });
    EXPECT_EQ(completes, 0);
}

TEST(TweenTest, KillWithCompletingJumpsToTheEndAndCompletes) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    float v = 0;
    int completes = 0;
    Tween t = Tweens::Float(0, 10, 1, [&](float x) { v = x; }).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    engine.RunFrame(0.25f);
    t.Kill(true);
    EXPECT_NEAR(v, 10, 1e-5);  // three yoyo loops end at the end value
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, KillByTargetAndCompleteThroughTheHandle) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* a = engine.CreateObject("A")->transform();
    Transform* b = engine.CreateObject("B")->transform();
    Tweens::Move(a, {1, 0, 0}, 1);
    Tweens::Scale(a, 2, 1);
    Tween other = Tweens::Move(b, {0, 5, 0}, 1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    other.Complete();
    ExpectVec(b->position(), {0, 5, 0});
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST(TweenTest, IndependentTweensRunWhileTimeStandsStill) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Time::set_timeScale(0);
    float scaled = 0, unscaled = 0;
    Tweens::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5);
    EXPECT_NEAR(scaled, 0, 1e-6);
    Time::set_timeScale(0.5f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(scaled, 0.125f, 1e-5);
    EXPECT_NEAR(unscaled, 0.75f, 1e-5);
}

TEST(TweenTest, FixedStepTweensAdvanceByTheFixedStep) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    float v = 0;
    int updates = 0;
    Tweens::Float(0, 1, 1, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed)
        .OnUpdate([&] { ++updates; });
    engine.RunFrame(0.125f);  // six fixed steps of 0.02 s
    EXPECT_EQ(updates, 6);
    EXPECT_NEAR(v, 0.12f, 1e-4);
    Time::set_timeScale(0);
    engine.RunFrame(0.125f);  // no fixed steps while time stands still
    EXPECT_EQ(updates, 6);
}

TEST(TweenTest, ATweenOfADestroyedTargetDiesQuietly) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    SceneObject* box = engine.CreateObject("Box");
    int completes = 0, updates = 0;
    Tween t = Tweens::Move(box->transform(), {5, 5, 5}, 1).OnComplete([&] { ++completes; }).OnUpdate([&] {
        ++updates;
    });
    engine.RunFrame(0.25f);
    engine.Destroy(box);
    engine.RunFrame(0.25f);  // destroyed at the end of this frame
    int before = updates;
    engine.RunFrames(100);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(updates, before);
}

TEST(TweenTest, CompletionsInOneFrameComeInCreationOrder) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    std::vector<std::string> order;
    Tweens::Float(0, 1, 0.5f, [](float) {}).OnComplete([&] { order.push_back("a"); });
    Tweens::Float(0, 1, 0.1f, [](float) {}).SetDelay(0.3f).OnComplete([&] { order.push_back("b"); });
    Tweens::Float(0, 1, 0.45f, [](float) {}).OnComplete([&] { order.push_back("c"); });
    engine.RunFrame(0.25f);
    EXPECT_TRUE(order.empty());
    engine.RunFrame(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TweenTest, ATweenMadeInACallbackStartsAtTheNextTick) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    float second = -1;
    Tweens::Float(0, 1, 0.25f, [](float) {}).OnComplete([&] {
        Tweens::Float(0, 1, 1, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    engine.RunFrame(0.25f);
    EXPECT_EQ(second, -1);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(second, 0.25f, 1e-5);
}

TEST(TweenTest, PauseHoldsAndPlayGoesOn) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    float v = 0;
    Tween t = Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear);
    engine.RunFrame(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    engine.RunFrame(0.25f);
    EXPECT_NEAR(v, 0.25f, 1e-5);
    t.Play();
    engine.RunFrame(0.25f);
    EXPECT_NEAR(v, 0.5f, 1e-5);
}

TEST(TweenTest, RotateModesTakeTheShortestTurnOrTheFullOne) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* fast = engine.CreateObject("Fast")->transform();
    Transform* beyond = engine.CreateObject("Beyond")->transform();
    Transform* add = engine.CreateObject("Add")->transform();
    Transform* slerp = engine.CreateObject("Slerp")->transform();
    Tweens::Rotate(fast, {0, 270, 0}, 1).SetEase(Ease::Linear);  // -90 the short way
    Tweens::Rotate(beyond, {0, 720, 0}, 1, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);  // two full turns
    Tweens::LocalRotate(add, {0, 0, 540}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Tweens::RotateQuaternion(slerp, Math::Euler({0, 90, 0}), 1).SetEase(Ease::Linear);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(fast->eulerAngles().y, 360 - 22.5f, 1e-2);
    EXPECT_NEAR(beyond->eulerAngles().y, 180, 1e-2);
    EXPECT_NEAR(add->localEulerAngles().z, 135, 1e-2);
    EXPECT_NEAR(slerp->eulerAngles().y, 22.5f, 1e-2);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(fast->eulerAngles().y, 360 - 45.0f, 1e-2);
    EXPECT_NEAR(std::fmod(beyond->eulerAngles().y + 360, 360), 0, 1e-2);
    EXPECT_NEAR(add->localEulerAngles().z, 270, 1e-2);
}

TEST(TweenTest, JumpsArcAboveTheLineAndLand) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* t = engine.CreateObject("Frog")->transform();
    Tweens::Jump(t, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    engine.RunFrame(0.125f);  // a quarter of the first jump: 3/4 of its height
    ExpectVec(t->position(), {0.5f, 1.5f, 0});
    engine.RunFrame(0.125f);  // the top of the first jump
    ExpectVec(t->position(), {1, 2, 0});
    engine.RunFrame(0.25f);  // between the jumps: on the ground
    ExpectVec(t->position(), {2, 0, 0});
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    ExpectVec(t->position(), {4, 0, 0});
}

TEST(TweenTest, ALocalJumpTravelsWithItsMovingParent) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* parent = engine.CreateObject("Crowd")->transform();
    Transform* t = engine.CreateObject("Member")->transform();
    t->SetParent(parent, false);
    t->set_localPosition({1, 0, 0});
    Tweens::LocalJump(t, {1, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);  // a jump in place
    parent->set_position({0, 0, 10});
    engine.RunFrame(0.5f);  // the top of the jump, above the moved parent
    ExpectVec(t->localPosition(), {1, 2, 0});
    ExpectVec(t->position(), {1, 2, 10});
    parent->set_position({0, 0, 20});
    engine.RunFrame(0.5f);  // landed where it stood in the parent
    ExpectVec(t->localPosition(), {1, 0, 0});
    ExpectVec(t->position(), {1, 0, 20});
}

TEST(TweenTest, ShakeRotationStaysWithinItsStrengthAndEndsWhereItBegan) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* t = engine.CreateObject("Bell")->transform();
    t->set_localEulerAngles({0, 0, 10});
    Tweens::ShakeRotation(t, 1, {0, 0, 30}, 10, 90, true);
    for (int i = 0; i < 59; ++i) {
        engine.RunFrame();
        float z = Math::DeltaAngle(10, t->localEulerAngles().z);
        EXPECT_LE(std::fabs(z), 30.01f);
    }
    engine.RunFrames(2);
    EXPECT_NEAR(Math::DeltaAngle(10, t->localEulerAngles().z), 0, 1e-3);
}
