/*
 * Runs each test on a fresh engine whose Boot scene holds a social manager and an event system.
 * SetUp clears the state shared by the whole process, builds the scene text from the fixture's
 * fields, registers the types and loads the scene. The fields must therefore have their values
 * before SetUp runs. Tests then drive the manager and the simulated SDK, advance frames through
 * the engine, and read the results from the log and the recorded calls. TearDown destroys the
 * engine first and then clears the shared state again.
 */
#pragma once
// A first scene with the social manager on the simulated social SDK.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/social/SimulatedSocialSdk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTypes.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "services/social/SocialManager.h"
#include "tests/support/TempAssets.h"

namespace Morvane::SocialSystem::testing {

class SocialFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::sdk::SimulatedSdks::ResetAll();
        RxSystem::MorvaneRx::ResetForTests();
        SocialManager::ResetForTests();
        // The fields are pasted into the JSON here as plain text. A quote or backslash in
        // graphHost would break the scene, as nothing escapes it.
        assets.Scene("Boot", R"({ "objects": [
          { "id": 1, "name": "Social Manager", "components": [
              { "type": "SocialManager", "fields": { "autoInit": )" +
                                 std::string(autoInit ? "true" : "false") + R"(, "graphHost": ")" +
                                 graphHost +
                                 R"(" } } ] },
          { "id": 2, "name": "Scene Event System", "active": )" +
                                 std::string(sceneEventSystem ? "true" : "false") + R"(, "components": [
              { "type": "EventSystem" } ] } ] })");
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        // All types named in the scene must be registered before LoadScene, which has to create
        // components from those names.
        platform::RegisterUiTypes(engine->registry());
        RegisterSocialTypes(engine->registry());
        RxSystem::RegisterReactiveHooks(*engine);
        BeforeLoad();
        ASSERT_TRUE(engine->LoadScene("Boot"));
    }
    void TearDown() override {
        // The engine goes first, so that its objects are torn down while the manager and SDK state
        // they may use is still in place.
        engine.reset();
        SocialManager::ResetForTests();
        RxSystem::MorvaneRx::ResetForTests();
        platform::sdk::SimulatedSdks::ResetAll();
        // The time scale is static and outlives the engine. A test that ends at 0.5 or 2 would
        // otherwise pass that speed on to the next one.
        platform::Time::set_timeScale(1);
    }
    // Called once the types are registered and just before the load. The scene text is already
    // written by then, so changing autoInit, sceneEventSystem or graphHost here does not reach it.
    virtual void BeforeLoad() {}

    static platform::sdk::SimulatedSocialSdk& sdk() { return platform::sdk::SimulatedSocialSdk::Get(); }
    SocialManager* manager() { return SocialManager::Instance(); }
    std::vector<platform::sdk::Arg> ArgsOf(const std::string& call) {
        std::vector<platform::sdk::Arg> out;
        // Takes the first argument of each call, in call order. A recorded call without arguments
        // makes at() throw.
        for (const auto& c : sdk().recorder().Calls(call)) out.push_back(c.args.at(0));
        return out;
    }
    // An extra event system kept across scene loads, as the SDK's overlay leaves one.
    platform::EventSystem* KeptEventSystem(const std::string& name) {
        platform::SceneObject* o = engine->CreateObject(name);
        auto* system = o->AddComponent<platform::EventSystem>();
        engine->KeepAcrossSceneLoads(o);
        return system;
    }
    // Leaves out systems that are already marked destroyed or are inactive, so the count covers
    // just those that can still work.
    std::vector<platform::EventSystem*> LiveEventSystems() {
        std::vector<platform::EventSystem*> out;
        for (auto* s : engine->FindObjectsOfType<platform::EventSystem>())
            if (!s->gameObject()->IsDestroyed() && s->isActiveAndEnabled()) out.push_back(s);
        return out;
    }

    bool autoInit = true;
    bool sceneEventSystem = true;
    std::string graphHost = "https://graph.example.com";
    testsupport::TempAssets assets;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace Morvane::SocialSystem::testing
