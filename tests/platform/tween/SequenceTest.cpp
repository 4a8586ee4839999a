// Sequences: appended, joined and inserted tweens, intervals, callbacks at
// positions, loops of the whole, and kill semantics.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

using namespace platform;

// Each test builds a Sequence from child tweens, intervals and callbacks, then steps an Engine by
// frames whose lengths add up to chosen points on the timeline. It checks there what the children
// wrote to their targets, what the callbacks logged or counted, and whether the handles are still
// active. The expected numbers follow from the running sum of frame times, so adding or dropping a
// RunFrame call shifts every later check in that test.
TEST(SequenceTest, AppendedTweensRunOneAfterAnotherFromWhereThePreviousEnded) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* t = engine.CreateObject("Box")->transform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(t, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(Tweens::Move(t, {4, 8, 0}, 1).SetEase(Ease::Linear));
    // 1 s of move, 0.5 s of interval and 1 s of move.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(t->position().x, 2, 1e-4);
    // These three frames end at 0.75, 1.0 and 1.25 s; the last is halfway through the interval,
    // which runs from 1.0 to 1.5 s.
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);  // in the interval
    EXPECT_NEAR(t->position().x, 4, 1e-4);
    EXPECT_NEAR(t->position().y, 0, 1e-4);
    // Now at 1.75 s, a quarter into the second move: 8 * 0.25 = 2.
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(t->position().y, 2, 1e-4);  // the second move started from (4, 0, 0)
    // The last three frames reach 2.5 s, the full duration, and the handle goes inactive in that
    // same frame.
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(t->position().y, 8, 1e-4);
    EXPECT_FALSE(s.IsActive());
}

TEST(SequenceTest, JoinAndInsertRunBesideOthersAndCallbacksFireOnceAtTheirPosition) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* t = engine.CreateObject("Panel")->transform();
    std::vector<std::string> log;
    float fade = 1;
    Sequence s = Tweens::NewSequence();
    // Join starts the fade together with the scale at 0, while Insert places the move at 0.5 s
    // whatever was appended. AppendCallback comes after the insert and so lands at the extended
    // end, 1.5 s.
    s.Append(Tweens::Scale(t, 2, 1).SetEase(Ease::Linear))
        .Join(Tweens::Float(1, 0, 1, [&](float v) { fade = v; }).SetEase(Ease::Linear))
        .Insert(0.5f, Tweens::MoveY(t, 10, 1).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { log.push_back("start"); })
        .InsertCallback(0.75f, [&] { log.push_back("at 0.75 scale " + std::to_string(t->localScale().x)); })
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    // The inserted move ends at 0.5 + 1 = 1.5 s, later than the scale at 1 s, and so sets the
    // duration. Callbacks add no time.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    engine.RunFrame(0.5f);
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(fade, 0.5f, 1e-4);
    // The move begins exactly at 0.5 s, so it has not gone anywhere yet.
    EXPECT_NEAR(t->position().y, 0, 1e-4);
    // This frame goes from 0.5 to 1.0 s and passes the callback at 0.75 s. The scale it logs is
    // the one for the end of the frame, 2, and not the 1.75 of its own position.
    engine.RunFrame(0.5f);
    EXPECT_NEAR(t->position().y, 5, 1e-4);
    engine.RunFrame(0.5f);
    EXPECT_NEAR(t->position().y, 10, 1e-4);
    // Extra frames after the end show that nothing fires a second time. The callback at the end
    // comes before the completion of the sequence.
    engine.RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0.75 scale 2.000000", "end", "complete"}));
}

TEST(SequenceTest, PrependIntervalMovesEverythingLater) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    float v = 0;
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    // PrependInterval is called last and still shifts what is already there: the tween and the
    // callback both move from 0 to 0.5 s.
    s.Append(Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { ++calls; })
        .PrependInterval(0.5f);
    engine.RunFrame(0.25f);
    EXPECT_EQ(calls, 0);
    // At 0.75 s the callback at 0.5 s has been passed, and the tween is 0.25 s in.
    engine.RunFrame(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(v, 0.25f, 1e-4);
}

TEST(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* t = engine.CreateObject("Box")->transform();
    int callbackPasses = 0, steps = 0;
    Sequence s = Tweens::NewSequence();
    // One pass takes 2 s: x goes from 0 to 2, then from 2 to 6. At 1.5 s it is 2 + 4 * 0.5 = 4.
    s.Append(Tweens::MoveX(t, 2, 1).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 6, 1).SetEase(Ease::Linear))
        .InsertCallback(1.5f, [&] { ++callbackPasses; })
        .SetLoops(2, LoopType::Yoyo);
    s.OnStepComplete([&] { ++steps; });
    engine.RunFrame(0.25f);
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.25f);  // 1.5 s
    EXPECT_NEAR(t->position().x, 4, 1e-4);
    // After 2.5 s the second pass has gone back from 2 s to 1.5 s on the timeline, so x is 4 again
    // and the callback is met from the other side.
    for (int i = 0; i < 4; ++i) engine.RunFrame(0.25f);  // 2.5 s: half a second back
    EXPECT_NEAR(t->position().x, 4, 1e-4);
    for (int i = 0; i < 6; ++i) engine.RunFrame(0.25f);  // 4 s: back at the start
    EXPECT_NEAR(t->position().x, 0, 1e-4);
    EXPECT_EQ(callbackPasses, 2);  // once each way
    // Each pass counts as one step, the backward one too.
    EXPECT_EQ(steps, 2);
}

TEST(SequenceTest, RestartLoopsRunChildrenAndCallbacksEachLoop) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    int callbacks = 0, childCompletes = 0;
    float v = 0;
    Sequence s = Tweens::NewSequence();
    // Appended to an empty sequence, this callback sits at 0 and marks the start of each loop. A
    // loop lasts 0.5 s, as the callback takes no time.
    s.AppendCallback([&] { ++callbacks; })
        .Append(Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).OnComplete([&] {
            ++childCompletes;
        }))
        .SetLoops(3);
    // 1.25 s is two and a half loops: three starts, two finished children, and the third child
    // halfway at 0.5.
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.25f);  // 1.25 s: in the third loop
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(childCompletes, 2);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    engine.RunFrame(0.25f);
    EXPECT_EQ(childCompletes, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST(SequenceTest, KillingASequenceKillsItsChildrenWithoutCompleting) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    Transform* t = engine.CreateObject("Box")->transform();
    int completes = 0;
    // The handle is kept so that the child can still be asked about after it is nested. Child and
    // sequence share one counter, so 0 at the end means that neither completed.
    Tween child = Tweens::Move(t, {1, 0, 0}, 1).OnComplete([&] { ++completes; });
    Sequence s = Tweens::NewSequence();
    s.Append(child).OnComplete([&] { ++completes; });
    engine.RunFrame(0.25f);
    child.Kill();  // a nested tween lives and dies with its sequence
    EXPECT_TRUE(child.IsActive());
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(child.IsActive());
    // Many more frames show that the move does not resume after the kill; x stays short of its
    // end.
    engine.RunFrames(100);
    EXPECT_EQ(completes, 0);
    EXPECT_LT(t->position().x, 1);
}

TEST(SequenceTest, KillWithCompletingRunsTheRestOfTheTimeline) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Float(0, 1, 1, [](float) {}).OnComplete([&] { log.push_back("child"); }))
        .AppendCallback([&] { log.push_back("callback"); })
        .OnComplete([&] { log.push_back("sequence"); });
    engine.RunFrame(0.25f);
    // The remaining 0.75 s are played inside this call, without a frame. The log keeps timeline
    // order: the child ends, the callback behind it fires, then the sequence completes.
    s.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "callback", "sequence"}));
}

TEST(SequenceTest, AChildWhoseTargetIsDestroyedIsSkippedAndTheSequenceGoesOn) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    SceneObject* doomed = engine.CreateObject("Doomed");
    Transform* kept = engine.CreateObject("Kept")->transform();
    bool done = false;
    Sequence s = Tweens::NewSequence();
    // The joined move lasts 1 s against 0.5 s for the doomed one, so it alone decides when the
    // sequence ends.
    s.Append(Tweens::Move(doomed->transform(), {1, 0, 0}, 0.5f))
        .Join(Tweens::Move(kept, {0, 3, 0}, 1).SetEase(Ease::Linear))
        .OnComplete([&] { done = true; });
    engine.RunFrame(0.25f);
    // Destroyed halfway through its own move. The frames still add up to 1 s, where the kept
    // object must arrive on time and the sequence must complete.
    engine.Destroy(doomed);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.5f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(kept->position().y, 3, 1e-4);
}
