// Running tweens between their loop ends are advanced from the manager's own
// record of them: whatever their handle reads or changes mid-loop, and a
// target destroyed mid-loop, must be seen as with any other tween.

#include <gtest/gtest.h>

#include <vector>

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

// Removing a tween from the middle of the running ones (killed, or moved into a
// sequence) must leave every other tween writing its own target.
TEST_F(TweenSteadyTest, TweensAroundOneKilledOrNestedKeepTheirOwnTargets) {
    std::vector<Transform*> boxes;
    for (int i = 0; i < 4; ++i) boxes.push_back(engine.CreateObject("Box")->transform());
    std::vector<Tween> tweens;
    for (int i = 0; i < 3; ++i)
        tweens.push_back(Tweens::LocalMove(boxes[static_cast<std::size_t>(i)], {10.0f * (i + 1), 0, 0}, 1)
                             .SetEase(Ease::Linear));
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);  // all three steady, at half way
    tweens[1].Kill();
    // A tween made after them and taken into a sequence leaves the list too.
    Tween nested = Tweens::LocalMove(boxes[3], {4, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Sequence seq = Tweens::NewSequence();
    seq.Append(nested);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(boxes[0]->localPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(boxes[1]->localPosition().x, 10, 1e-4f) << "killed at half way";
    EXPECT_NEAR(boxes[2]->localPosition().x, 22.5f, 1e-4f);
    EXPECT_NEAR(boxes[3]->localPosition().x, 2, 1e-4f) << "driven by its sequence";
    engine.RunFrame(0.25f);
    EXPECT_NEAR(boxes[0]->localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(boxes[2]->localPosition().x, 30, 1e-4f);
    EXPECT_NEAR(boxes[3]->localPosition().x, 4, 1e-4f);
}

// A callback that runs in the middle of a tick can kill running tweens before
// and after it and destroy the target of a later one at once: the killed stop
// where they are, the one without a target dies quietly (and never writes to
// an object made in its place), the others go on.
TEST_F(TweenSteadyTest, ACallbackMidTickKillsAndDestroysAroundItself) {
    Transform* before = engine.CreateObject("Before")->transform();
    SceneObject* doomedBox = engine.CreateObject("Doomed");
    Transform* after = engine.CreateObject("After")->transform();
    Transform* other = engine.CreateObject("Other")->transform();
    Tween first = Tweens::LocalMove(before, {10, 0, 0}, 1).SetEase(Ease::Linear);
    int frames = 0;
    Transform* fresh = nullptr;
    Tween killer = Tweens::Float(0, 1, 10, [](float) {});
    Tween last = Tweens::LocalMove(after, {10, 0, 0}, 1).SetEase(Ease::Linear);
    bool doomedCompleted = false;
    Tweens::LocalMove(doomedBox->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        doomedCompleted = true;
    });
    // The destroyed object's memory lasts until the end of the frame: it must not move after its destruction.
    Transform* doomed = doomedBox->transform();
    float doomedAfter = -1;
    Tweens::LocalMove(other, {10, 0, 0}, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (frames == 3 && doomedAfter < 0) doomedAfter = doomed->localPosition().x;
    });
    killer.OnUpdate([&] {
        if (++frames != 3) return;
        first.Kill();
        last.Kill();
        engine.DestroyImmediate(doomedBox);
        fresh = engine.CreateObject("Fresh")->transform();  // may take the destroyed one's memory
        killer.Kill();
    });
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);  // the callback runs in this tick, after `first` moved and before the rest
    EXPECT_NEAR(before->localPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(after->localPosition().x, 5, 1e-4f) << "killed before its turn in the tick";
    EXPECT_NEAR(other->localPosition().x, 7.5f, 1e-4f);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_NEAR(doomedAfter, 5, 1e-4f) << "written after its destruction";
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->localPosition().x, 0);
    engine.RunFrame(0.25f);
    EXPECT_EQ(fresh->localPosition().x, 0);
    EXPECT_NEAR(before->localPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(after->localPosition().x, 5, 1e-4f);
    EXPECT_NEAR(other->localPosition().x, 10, 1e-4f);
    EXPECT_FALSE(doomedCompleted);
    EXPECT_EQ(TweenManager::Current().activeCount(), 0);
}

TEST_F(TweenSteadyTest, ATweenKilledFromItsOwnLoopCallbackStopsThere) {
    Transform* t = engine.CreateObject("Box")->transform();
    Tween tween = MoveAQuarter(t, -1, LoopType::Yoyo);
    int steps = 0;
    tween.OnStepComplete([&] {
        ++steps;
        tween.Kill();
    });
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);  // the first loop ends here
    engine.RunFrames(5);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(t->localPosition().x, 10, 1e-4f);
    EXPECT_FALSE(tween.IsActive());
}

// Changing the update kind mid-loop through the handle takes effect from the next tick.
TEST_F(TweenSteadyTest, UpdateKindChangedMidLoopIsFollowed) {
    Transform* a = engine.CreateObject("A")->transform();
    Transform* b = engine.CreateObject("B")->transform();
    Tween fixed = Tweens::LocalMove(b, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tween independent = MoveAQuarter(a);  // both half way
    independent.SetUpdate(true);
    fixed.SetUpdate(UpdateType::Fixed);
    Time::set_timeScale(0);
    engine.RunFrame(0.1f);
    EXPECT_NEAR(a->localPosition().x, 6, 1e-3f) << "runs on unscaled time";
    EXPECT_NEAR(b->localPosition().x, 5, 1e-3f) << "no fixed step while time stands still";
    Time::set_timeScale(1);
    engine.RunFrame(0.1f);
    EXPECT_NEAR(b->localPosition().x, 6, 0.25f) << "about five fixed steps of 0.02 s";
}

// Steady tweens of different kinds and update types side by side: each writes
// only its own value, with its own clock.
TEST_F(TweenSteadyTest, NeighboursOfOtherKindsWriteOnlyTheirOwnValues) {
    Transform* a = engine.CreateObject("A")->transform();
    Transform* b = engine.CreateObject("B")->transform();
    Transform* c = engine.CreateObject("C")->transform();
    Transform* d = engine.CreateObject("D")->transform();
    Tweens::LocalMove(a, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::Scale(b, 3, 1).SetEase(Ease::Linear);
    Tweens::LocalMove(c, {0, 10, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    Tweens::LocalMove(d, {0, 0, 10}, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.2f);
    EXPECT_NEAR(a->localPosition().x, 6, 1e-3f);
    EXPECT_NEAR(b->localScale().x, 2.2f, 1e-3f);
    EXPECT_NEAR(c->localPosition().y, 6, 0.25f) << "about thirty fixed steps of 0.02 s";
    EXPECT_NEAR(d->localPosition().z, 6, 1e-3f);
    EXPECT_NEAR(a->localScale().x, 1, 1e-6f);
    EXPECT_NEAR(b->localPosition().x, 0, 1e-6f);
    EXPECT_NEAR(c->localPosition().x, 0, 1e-6f);
    EXPECT_NEAR(d->localPosition().y, 0, 1e-6f);
}

}  // namespace
