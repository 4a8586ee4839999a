// Running tweens between their loop ends are advanced from the manager's own
// record of them: whatever their handle reads or changes mid-loop, and a
// target destroyed mid-loop, must be seen as with any other tween.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

class TweenSteadyTest : public ::testing::Test {
protected:
    void SetUp() override { Time::set_maxDeltaTime(10); }
    // A linear 0 -> 10 move over 1 s, four quarter frames in.
    Tween MoveAQuarter(Transform* t, int loops = 1, LoopType type = LoopType::Restart) {
        Tween tween = Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(loops, type);
        engine.RunFrame(0.25f);  // starts: the tween's own code runs the first frame
        engine.RunFrame(0.25f);  // steady from here on
        return tween;
    }
    Engine engine;
};

TEST_F(TweenSteadyTest, HandleReadsAndChangesMidLoopSeeTheCurrentState) {
    Transform* t = engine.CreateObject("Box")->transform();
    Tween tween = MoveAQuarter(t);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-4f);

    tween.Pause();
    engine.RunFrame(0.25f);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-4f) << "paused";
    tween.Play();
    tween.SetEase(Ease::InQuad);  // from here the tween's own ease, not the inline one
    engine.RunFrame(0.25f);
    EXPECT_NEAR(tween.Elapsed(), 0.75f, 1e-5f);
    EXPECT_NEAR(t->localPosition().x, 10 * 0.75f * 0.75f, 1e-4f);
}

TEST_F(TweenSteadyTest, OnUpdateAddedMidLoopIsCalledEveryFrame) {
    Transform* t = engine.CreateObject("Box")->transform();
    Tween tween = MoveAQuarter(t);
    int calls = 0;
    tween.OnUpdate([&] { ++calls; });
    engine.RunFrame(0.25f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenSteadyTest, KillWithCompletionFromMidLoopEndsAtTheEnd) {
    Transform* t = engine.CreateObject("Box")->transform();
    Tween tween = MoveAQuarter(t);
    bool completed = false;
    tween.OnComplete([&] { completed = true; });
    tween.Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(t->localPosition().x, 10, 1e-4f);
    EXPECT_EQ(TweenManager::Current().activeCount(), 0);
}

TEST_F(TweenSteadyTest, YoyoAndIncrementalLoopsCrossTheirEndsAndGoOn) {
    Transform* a = engine.CreateObject("A")->transform();
    Transform* b = engine.CreateObject("B")->transform();
    Tweens::LocalMove(a, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Tweens::LocalMove(b, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.25f);  // 1.25 s: a quarter into the second loop
    EXPECT_NEAR(a->localPosition().x, 7.5f, 1e-3f) << "coming back";
    EXPECT_NEAR(b->localPosition().x, 12.5f, 1e-3f) << "one whole change further";
    engine.RunFrame(0.25f);
    EXPECT_NEAR(a->localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(b->localPosition().x, 15, 1e-3f);
    engine.RunFrame(0.75f);  // 2.25 s: the third loop goes out again
    EXPECT_NEAR(a->localPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(b->localPosition().x, 22.5f, 1e-3f);
}

TEST_F(TweenSteadyTest, ATargetDestroyedMidLoopEndsItsTweenQuietly) {
    SceneObject* box = engine.CreateObject("Box");
    bool completed = false;
    MoveAQuarter(box->transform()).OnComplete([&] { completed = true; });
    engine.Destroy(box);
    engine.RunFrames(3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenManager::Current().activeCount(), 0);
}

}  // namespace
