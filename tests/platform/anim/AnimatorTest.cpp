// The animator from engine data: a controller with clips of curves over
// transform and UI fields, events that call a named method with a text
// argument, playing by hashed name at a normalized time, scrubbing,
// parameters, speed and transitions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// Checks how an animator plays states, moves fields and fires events from asset data. AnimScene
// writes clips, a controller and a scene to temporary assets, loads them in an engine and keeps
// pointers to the parts that the clips change. Tests move time on with RunFrame, or call Play and
// Update by hand, then read alpha, position, scale and state. EventLog sits on the animator's
// object and records the argument of each OnStep call, so its list shows which events fired and in
// what order.
class EventLog : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnStep(const std::string& argument) { calls.push_back(argument); }
};

struct AnimScene {
    // Declared before the engine, so it is destroyed after it: the engine reads from this folder.
    // The raw pointers below own nothing and point into the loaded scene.
    testsupport::TempAssets assets;
    std::unique_ptr<Engine> engine;
    Animator* animator = nullptr;
    EventLog* log = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* content = nullptr;

    // The tangents in Open match the slope between its keys, which makes both curves straight
    // lines: alpha gains 1 per second and the height 100 per second. Expected values can therefore
    // be worked out by hand.
    AnimScene() {
        // Open: 1 s, the panel fades in while its content rises; an event at half time.
        assets.Resource("Anim/Open", R"({ "type": "AnimationClip", "fields": { "length": 1, "curves": [
            { "type": "CanvasGroup", "property": "alpha",
              "curve": { "keys": [ { "time": 0, "value": 0, "outTangent": 1 }, { "time": 1, "value": 1, "inTangent": 1 } ] } },
            { "path": "Content", "type": "RectTransform", "property": "anchoredPosition.y",
              "curve": { "keys": [ { "time": 0, "value": -100, "outTangent": 100 }, { "time": 1, "value": 0, "inTangent": 100 } ] } } ],
          "events": [ { "time": 0.5, "functionName": "OnStep", "stringParameter": "half" } ] } })");
        // Idle: loops every 0.5 s, an event at its start and one at 0.25 s.
        assets.Resource("Anim/Idle",
                        R"({ "type": "AnimationClip", "fields": { "length": 0.5, "loop": true, "curves": [
            { "path": "Content", "type": "Transform", "property": "localScale.x",
              "curve": { "keys": [ { "time": 0, "value": 1 }, { "time": 0.25, "value": 2 }, { "time": 0.5, "value": 1 } ] } } ],
          "events": [ { "time": 0, "functionName": "OnStep", "stringParameter": "loop" },
                      { "time": 0.25, "functionName": "OnStep", "stringParameter": "peak" } ] } })");
        // Also a straight line, 0.5 per second over 2 s, so alpha equals the normalized time.
        assets.Resource("Anim/Bar", R"({ "type": "AnimationClip", "fields": { "length": 2, "curves": [
            { "type": "CanvasGroup", "property": "alpha",
              "curve": { "keys": [ { "time": 0, "value": 0, "outTangent": 0.5 }, { "time": 2, "value": 1, "inTangent": 0.5 } ] } } ] } })");
        // Open is the default state and leads to Idle through the trigger. No transition leads to
        // Progress, so tests reach it with Play. The default of 1 for speedUp leaves Idle at
        // normal speed until a test changes it.
        assets.Resource("Anim/Panel", R"({ "type": "AnimatorController", "fields": {
            "parameters": [ { "name": "progress", "type": "Float" }, { "name": "idle", "type": "Trigger" },
                            { "name": "speedUp", "type": "Float", "defaultFloat": 1 } ],
            "layers": [ { "name": "Base Layer", "defaultState": "Open",
              "states": [ { "name": "Open", "clip": { "asset": "Anim/Open" } },
                          { "name": "Idle", "clip": { "asset": "Anim/Idle" }, "speedParameter": "speedUp" },
                          { "name": "Progress", "clip": { "asset": "Anim/Bar" }, "timeParameter": "progress" } ],
              "transitions": [ { "from": "Open", "to": "Idle", "conditions": [ { "parameter": "idle", "mode": "If" } ] } ] } ] } })");
        assets.Scene("Panel", R"({ "objects": [
          { "id": 1, "name": "Panel", "components": [
              { "type": "RectTransform" }, { "type": "CanvasGroup" }, { "type": "EventLog" },
              { "type": "Animator", "fields": { "controller": { "asset": "Anim/Panel" } } } ] },
          { "id": 2, "name": "Content", "parent": 1, "components": [ { "type": "RectTransform" } ] } ] })");
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        // Raises the limit on a single frame's time step, so that a step as long as 2 s arrives
        // whole instead of being cut short.
        Time::set_maxDeltaTime(10);
        // Types and the OnStep method are registered before the scene loads, because the scene
        // data and the clip events refer to them by name.
        RegisterUiTypes(engine->registry());
        RegisterAnimTypes(engine->registry());
        engine->registry().Register<EventLog>("EventLog");
        engine->registry().Method<EventLog>("OnStep", &EventLog::OnStep);
        EXPECT_TRUE(engine->LoadScene("Panel"));
        SceneObject* panel = engine->Find("Panel");
        animator = panel->GetComponent<Animator>();
        log = panel->GetComponent<EventLog>();
        group = panel->GetComponent<CanvasGroup>();
        content = dynamic_cast<RectTransform*>(engine->Find("Content")->transform());
    }
};

}  // namespace

TEST(AnimatorTest, PlaysTheDefaultStateOverTimeAndFiresItsEventOnce) {
    AnimScene s;
    ASSERT_TRUE(s.animator && s.log && s.group && s.content);
    // A quarter of the way: alpha is 0.25 and the height is -100 + 100 x 0.25 = -75.
    s.engine->RunFrame(0.25f);
    EXPECT_NEAR(s.group->alpha, 0.25f, 1e-4);
    EXPECT_NEAR(s.content->anchoredPosition().y, -75, 1e-3);
    EXPECT_TRUE(s.log->calls.empty());
    s.engine->RunFrame(0.25f);  // reaches the event's time: it fires
    s.engine->RunFrame(0.25f);
    s.engine->RunFrame(0.5f);  // past the end: clamped
    EXPECT_NEAR(s.group->alpha, 1, 1e-5);
    EXPECT_EQ(s.log->calls, (std::vector<std::string>{"half"}));
    AnimatorStateInfo info = s.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Open"));
    // The frames add up to 0.25 + 0.25 + 0.25 + 0.5 = 1.25 s of a 1 s clip. The pose stops at the
    // last key, but the normalized time of this clip without a loop runs on past 1.
    EXPECT_NEAR(info.normalizedTime, 1.25f, 1e-5);
}

TEST(AnimatorTest, LoopingEventsFireOncePerPass) {
    AnimScene s;
    s.animator->Play("Idle", 0, 0);
    // Steps of 0.125 s are exact in binary, so frames land right on the event times. The start
    // event fires at 0, 0.5 and 1 s, the other at 0.25, 0.75 and 1.25 s, the last frame included.
    for (int i = 0; i < 10; ++i) s.engine->RunFrame(0.125f);  // 1.25 s: two and a half loops
    EXPECT_EQ(s.log->calls, (std::vector<std::string>{"loop", "peak", "loop", "peak", "loop", "peak"}));
    // Two and a half loops end 0.25 s into the clip, on the key with value 2, so the check does
    // not depend on the curve between keys.
    EXPECT_NEAR(s.content->localScale().x, 2, 1e-4);
    s.log->calls.clear();
    // 2 s / 0.5 s = 4 passes with two events each, which gives 8 calls.
    s.engine->RunFrame(2.0f);  // four passes in one frame still fire each event four times
    EXPECT_EQ(s.log->calls.size(), 8u);
}

TEST(AnimatorTest, ScrubbingByNormalizedTimeShowsEachTimeAndFiresPassedEventsOnce) {
    AnimScene s;
    s.animator->speed = 0;  // driven by hand only
    s.animator->Play(Animator::StringToHash("Open"), 0, 0);
    // Play sets the time and Update(0) applies it without adding any. Starting at 0 also gives the
    // first step a place to move on from.
    s.animator->Update(0);
    for (int k = 1; k <= 10; ++k) {
        s.animator->Play(Animator::StringToHash("Open"), 0, static_cast<float>(k) / 10);
        s.animator->Update(0);
        EXPECT_NEAR(s.group->alpha, static_cast<float>(k) / 10, 1e-4);
    }
    // The event at 0.5 is reached at k = 5; the five later steps start beyond it and must not fire
    // it again.
    EXPECT_EQ(s.log->calls, (std::vector<std::string>{"half"}));
    for (int k = 9; k >= 0; --k) {  // backwards: no events
        s.animator->Play("Open", 0, static_cast<float>(k) / 10);
        s.animator->Update(0);
    }
    EXPECT_NEAR(s.content->anchoredPosition().y, -100, 1e-3);
    EXPECT_EQ(s.log->calls.size(), 1u);
    // The backward run ended at 0, so a jump to 0.75 passes 0.5 once more and brings the count to
    // 2.
    s.animator->Play("Open", 0, 0.75f);  // forward again over the event: a new pass
    s.animator->Update(0);
    EXPECT_EQ(s.log->calls.size(), 2u);
    s.engine->RunFrames(30);  // speed 0: nothing moves by itself
    EXPECT_NEAR(s.group->alpha, 0.75f, 1e-4);
}

TEST(AnimatorTest, AFloatParameterCanDriveAStatesTime) {
    AnimScene s;
    s.animator->Play("Progress", 0, 0);
    s.animator->SetFloat("progress", 0.5f);
    // The parameter sets the time outright, so the frame's own duration adds nothing: 0.5 of the 2
    // s clip is 1 s, where alpha is 0.5.
    s.engine->RunFrame();
    EXPECT_NEAR(s.group->alpha, 0.5f, 1e-4);
    s.animator->SetFloat(Animator::StringToHash("progress"), 0.9f);
    // A zero step is enough to pick up the new value: 0.9 x 2 s = 1.8 s, where alpha is 0.9.
    s.animator->Update(0);
    EXPECT_NEAR(s.group->alpha, 0.9f, 1e-4);
    EXPECT_FLOAT_EQ(s.animator->GetFloat("progress"), 0.9f);
}

TEST(AnimatorTest, ATriggerTakesItsTransitionOnceAndSpeedScalesTime) {
    AnimScene s;
    s.engine->RunFrame(0.25f);
    s.animator->SetTrigger("idle");
    s.engine->RunFrame(0.1f);
    EXPECT_TRUE(s.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(s.animator->GetBool("idle"));  // consumed
    s.animator->SetFloat("speedUp", 2);
    s.animator->speed = 0.5f;
    s.engine->RunFrame(0.125f);  // 0.125 x 0.5 x 2 = 0.125 s into Idle
    // 0.125 s of a 0.5 s clip is 0.25. This also shows that the 0.1 s frame that took the
    // transition left Idle at its very start.
    EXPECT_NEAR(s.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4);
}

TEST(AnimatorTest, UnscaledAnimatorsRunWhileTimeStandsStill) {
    AnimScene s;
    Time::set_timeScale(0);
    s.engine->RunFrame(0.25f);
    EXPECT_NEAR(s.group->alpha, 0, 1e-5);
    s.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Only this frame counts. The 0.25 s that passed in scaled mode is not made up afterwards, or
    // alpha would be 0.5.
    s.engine->RunFrame(0.25f);
    EXPECT_NEAR(s.group->alpha, 0.25f, 1e-4);
}

TEST(AnimatorTest, AnEventWithoutAReceiverIsLogged) {
    AnimScene s;
    LogCapture capture;
    SceneObject* panel = s.engine->Find("Panel");
    // Removed at once, so the component is gone before the next Update. The scene's log pointer
    // must not be used from here on.
    s.engine->DestroyImmediate(panel->GetComponent<EventLog>());
    s.animator->Play("Open", 0, 0.4f);
    // Moves from 0.4 to 0.6 s and so passes the event at 0.5 s with nothing left to receive it.
    s.animator->Update(0.2f);
    EXPECT_TRUE(capture.Contains(
        "'Panel' AnimationEvent 'OnStep' on animation 'Open' has no receiver! Are you missing a component?"));
}
