// Animation events as streams.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/animation/AnimationEventAdapter.h"
#include "framework/animation/AnimationModule.h"
#include "framework/sample/TestAnimationEvent.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "tests/support/TempAssets.h"

namespace {

// Plays a one-second clip on a fighter and checks that its events arrive as reactive streams. The
// animator calls the method an event names on the fighter's components; FireEvent on the adapter
// then passes the event's string to the subscribers of that name. Tests advance the clip with
// RunFrame or call FireEvent directly. The reactive system is static state shared between tests,
// so it is reset before the engine is built and again after it is gone.
class AnimationEventAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        // The first event carries the stream name in its string parameter, while the second calls
        // another component's method and has no parameter.
        assets.Resource("Anim/Punch", R"({ "type": "AnimationClip", "fields": { "length": 1,
            "events": [ { "time": 0.5, "functionName": "FireEvent", "stringParameter": "punch" },
                        { "time": 0.75, "functionName": "FireProjectile" } ] } })");
        assets.Resource("Anim/Fighter", R"({ "type": "AnimatorController", "fields": {
            "layers": [ { "states": [ { "name": "Attack", "clip": { "asset": "Anim/Punch" } } ] } ] } })");
        assets.Scene("Fight", R"({ "objects": [
          { "id": 1, "name": "Fighter", "components": [
              { "type": "AnimationEventAdapter" }, { "type": "TestAnimationEvent" },
              { "type": "Animator", "fields": { "controller": { "asset": "Anim/Fighter" } } } ] } ] })");
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        // Types and hooks are registered before LoadScene, because the scene names its components
        // by these type strings.
        Morvane::RxSystem::RegisterReactiveTypes(engine->registry());
        Morvane::RxSystem::RegisterReactiveHooks(*engine);
        platform::RegisterAnimTypes(engine->registry());
        Morvane::Utilities::RegisterAnimationTypes(engine->registry());
        // The sample target of the clip's second event.
        engine->registry().Register<TestAnimationEvent>("TestAnimationEvent");
        // The clip knows the method only by its text name, so the name has to be bound to the
        // member function here.
        engine->registry().Method<TestAnimationEvent>("FireProjectile", &TestAnimationEvent::FireProjectile);
        ASSERT_TRUE(engine->LoadScene("Fight"));
        adapter = engine->Find("Fighter")->GetComponent<AnimationEventAdapter>();
        ASSERT_NE(adapter, nullptr);
    }
    void TearDown() override {
        // The engine goes first, so that its components are torn down while the reactive state
        // they subscribed to still exists.
        engine.reset();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
    }

    testsupport::TempAssets assets;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    AnimationEventAdapter* adapter = nullptr;
};

TEST_F(AnimationEventAdapterTest, ClipEventsReachTheStreamOfTheirName) {
    int punches = 0;
    auto handle = adapter->Subscribe("punch", [&] { ++punches; });
    int others = 0;
    adapter->Subscribe("Punch", [&] { ++others; });  // names are exact
    // The steps add up to 0.4, 0.6 and 0.9 s: before the first event, past it, then past the
    // second at 0.75 s, without reaching the clip's end at 1 s.
    engine->RunFrame(0.4f);
    EXPECT_EQ(punches, 0);
    engine->RunFrame(0.2f);  // passes the event at 0.5 s
    EXPECT_EQ(punches, 1);
    engine->RunFrame(0.3f);  // and the projectile event reaches its sample target quietly
    EXPECT_EQ(others, 0);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());

    handle->Dispose();
    // Calling the adapter directly takes the clip out of the question: the count stays at 1
    // because the subscription was disposed.
    adapter->FireEvent("punch");
    EXPECT_EQ(punches, 1);
}

// An event without subscribers is dropped and not kept for later, so a subscriber that comes
// afterwards starts at 0 and sees only the second firing.
TEST_F(AnimationEventAdapterTest, FiringANameNobodySubscribedMakesNoStream) {
    adapter->FireEvent("fire bullet");
    int fired = 0;
    adapter->Subscribe("fire bullet", [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    adapter->FireEvent("fire bullet");
    EXPECT_EQ(fired, 1);
}

TEST_F(AnimationEventAdapterTest, SubscribeUntilDestroyEndsWithItsObject) {
    platform::SceneObject* listener = engine->CreateObject("Listener");
    int fired = 0;
    ASSERT_NE(adapter->SubscribeUntilDestroy(
                  "punch", [&] { ++fired; }, listener),
              nullptr);
    adapter->FireEvent("punch");
    EXPECT_EQ(fired, 1);
    // The frame after Destroy lets the removal take effect before the next event is fired.
    engine->Destroy(listener);
    engine->RunFrame(0.01f);
    adapter->FireEvent("punch");
    EXPECT_EQ(fired, 1);
    // Without an owner there is nothing to bound the subscription, so the call logs the problem
    // and returns null.
    EXPECT_EQ(adapter->SubscribeUntilDestroy(
                  "punch", [&] { ++fired; }, nullptr),
              nullptr);
    EXPECT_TRUE(log.Contains("Cannot subscribe with object null!"));
}

}  // namespace
