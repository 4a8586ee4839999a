/*
 * Builds a test engine over a throw-away asset folder and puts a crowd of characters into it.
 * SetUp writes the clips, the controller and the two member templates as JSON, then makes the
 * engine, registers the component types and opens an empty scene. MakeCrowd loads the templates
 * back by path, wires the crowd to its label and runs one frame to start it. Count changes then
 * reach a listener that records them and passes them on to the label.
 */
#pragma once
// A crowd on an engine of its own: two member templates (melee and range,
// two level models each, a die effect of 1.25 s), the player root with the
// crowd and its count label, and the level controller. Header-only, for the
// game's character and gate tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/animation/AnimationModule.h"
#include "framework/pool/PoolModule.h"
#include "game/GameModule.h"
#include "game/character/CharacterManager.h"
#include "game/character/CharacterUIManager.h"
#include "game/level/LevelController.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

namespace gametest {

// A member template: capsule of radius 0.5 on a frozen body, two level models
// with animators, a die effect of `dieSeconds`.
inline std::string MemberTemplate(int characterType, float dieSeconds) {
    // The JSON is cut twice to splice in the arguments. std::to_string prints a float with six
    // decimals, so 1.25 becomes 1.250000, still a valid JSON number. The refs use the ids within
    // this text, so renumbering an object means changing each ref to it.
    return R"({ "objects": [
  { "id": 1, "name": "Member", "components": [
      { "type": "Rigidbody", "fields": { "constraints": 126 } },
      { "type": "CapsuleCollider", "fields": { "radius": 0.5, "height": 2, "center": [0, 1, 0] } },
      { "type": "NormalCharacter", "fields": { "characterType": )" +
           std::to_string(characterType) + R"(,
          "characterLevelManager": { "ref": 1, "component": "CharacterLevelManager" },
          "dieVfx": { "ref": 4, "component": "ParticleSystem" } } },
      { "type": "CharacterLevelManager", "fields": {
          "listLevel": [ { "ref": 2 }, { "ref": 3 } ],
          "listLevelHead": [ { "ref": 2, "component": "Transform" }, { "ref": 3, "component": "Transform" } ] } },
      { "type": "TriggerActivator" } ] },
  { "id": 2, "name": "Level 0", "parent": 1, "components": [
      { "type": "Animator", "fields": { "controller": { "asset": "Anim/Member" } } },
      { "type": "CharacterAnimController", "fields": { "animator": { "ref": 2, "component": "Animator" } } } ] },
  { "id": 3, "name": "Level 1", "parent": 1, "active": false, "components": [
      { "type": "Animator", "fields": { "controller": { "asset": "Anim/Member" } } },
      { "type": "CharacterAnimController", "fields": { "animator": { "ref": 3, "component": "Animator" } } } ] },
  { "id": 4, "name": "Die Vfx", "parent": 1, "components": [
      { "type": "ParticleSystem", "fields": { "main": { "duration": )" +
           std::to_string(dieSeconds) + R"(, "loop": false, "playOnAwake": false } } } ] } ] })";
}

class CrowdFixture : public ::testing::Test {
protected:
    // Order matters: the asset files are written before an engine is made over their folder, and
    // the types are registered before Template() loads prefabs that name them.
    void SetUp() override {
        // Land gets loop false, idle and run get true. The std::string around clip makes ==
        // compare text instead of pointers.
        for (const char* clip : {"idle", "run", "land"})
            assets.Resource(std::string("Anim/") + clip,
                            std::string(R"({ "type": "AnimationClip", "fields": { "length": 0.5, "loop": )") +
                                (std::string(clip) == "land" ? "false" : "true") + " } }");
        assets.Resource("Anim/Member",
                        R"({ "type": "AnimatorController", "fields": { "layers": [ { "states": [
            { "name": "idle", "clip": { "asset": "Anim/idle" } },
            { "name": "run", "clip": { "asset": "Anim/run" } },
            { "name": "land", "clip": { "asset": "Anim/land" } } ] } ] } })");
        assets.Resource("Prefab/Melee", MemberTemplate(0, 1.25f));
        assets.Resource("Prefab/Range", MemberTemplate(1, 1.25f));
        // Hook for derived fixtures to add files. The engine is still null here, so an override
        // may use assets but not engine.
        WriteMoreAssets();
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        platform::RegisterRenderTypes(engine->registry());
        platform::RegisterUiTypes(engine->registry());
        platform::RegisterAnimTypes(engine->registry());
        platform::RegisterPhysicsTypes(engine->registry());
        Morvane::PoolSystem::RegisterPoolTypes(engine->registry());
        Morvane::Utilities::RegisterAnimationTypes(engine->registry());
        Game::RegisterGameTypes(engine->registry());
        engine->LoadEmptyScene("Game");
        // A fixed seed gives each test the same sequence of platform::Random draws.
        platform::Random::InitState(7);
        level = engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
    }
    // Drops the engine while the fixture's members still exist, since the listener from MakeCrowd
    // holds this. Pointers obtained from the engine must not be used afterwards.
    void TearDown() override { engine.reset(); }
    virtual void WriteMoreAssets() {}

    CharacterSystem::Character* Template(const char* path) {
        return engine->resources().Load<CharacterSystem::Character>(path);
    }

    // The player root at `at` with the crowd (started: `initial` members) and
    // its count label, which follows every count change.
    CharacterSystem::CharacterManager* MakeCrowd(int initial, int maxRadius = 6,
                                                 platform::Vector3 at = {0, 0, 0}, int cap = 1000) {
        platform::SceneObject* player = engine->CreateObject("Player");
        player->transform()->set_position(at);
        platform::SceneObject* crowdObject = engine->CreateObject("Crowd");
        crowdObject->transform()->SetParent(player->transform(), false);
        auto* crowd = crowdObject->AddComponent<CharacterSystem::CharacterManager>();
        // The settings go in before the frame below, because the starting crowd is made from them.
        crowd->initialCharacterNumber = initial;
        crowd->maxRandomPositionRadius = maxRadius;
        crowd->maxCharacterNumber = cap;
        crowd->characterPrefabs = {Template("Prefab/Melee"), Template("Prefab/Range")};
        platform::SceneObject* labelObject = engine->CreateObject("Count");
        labelObject->transform()->SetParent(player->transform(), false);
        label = labelObject->AddComponent<CharacterSystem::CharacterUIManager>();
        text = labelObject->AddComponent<platform::TextLabel>();
        label->textCharacterNumber = text;
        // Added before the first frame, so changes made while the starting members appear are
        // recorded too. The lambda reads label through this at call time: after a second
        // MakeCrowd, both crowds would append to changes and update the newer label.
        crowd->onCharacterNumberChange.AddListener([this](const DataSystem::IntChangeData& d) {
            changes.push_back(d);
            label->UpdateCharacterUI(d);
        });
        engine->RunFrame();  // Start: pools, then the starting crowd
        return crowd;
    }

    // Keeps the order and length of listCharacter: each Lock() result is pushed without a null
    // check.
    static std::vector<CharacterSystem::Character*> Members(const CharacterSystem::CharacterManager* crowd) {
        std::vector<CharacterSystem::Character*> out;
        for (const auto& r : crowd->listCharacter) out.push_back(r.Lock());
        return out;
    }

    // Declared before engine, so that on destruction the engine goes before the folder it was
    // opened on.
    testsupport::TempAssets assets;
    std::unique_ptr<platform::Engine> engine;
    LevelSystem::LevelController* level = nullptr;
    CharacterSystem::CharacterUIManager* label = nullptr;
    platform::TextLabel* text = nullptr;
    std::vector<DataSystem::IntChangeData> changes;
};

}  // namespace gametest
