/*
 * Builds a whole merge board in code, so that board and battle tests need no scene file. The
 * constructor writes the prefabs, clips and controllers as JSON resources, SetUp adds the level
 * objects and the camera to the running engine, and a test then calls MakeBoard for the cells and
 * controllers. Cells clone their fighters from the stored prefabs, so the path names used in both
 * places must agree. Input goes in as world points that the camera turns into screen points, and
 * each touch step runs one frame. The raw pointers kept here belong to the engine.
 */
#pragma once
// A merge board on an engine of its own with the save logged in: a camera
// looking straight down, a floor under a navigation surface, a row of player
// cells (each with a melee and a range fighter of 13 level models whose
// attacks raise "punch" and "fire bullet"), an enemy formation template, the
// drag controller, the battle controller and the level state. Header-only,
// for the board's and the battle's tests.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/animation/AnimationEventAdapter.h"
#include "framework/animation/AnimationModule.h"
#include "framework/input/InputGolden.h"
#include "framework/pool/PoolModule.h"
#include "game/GameModule.h"
#include "game/battle/CombatController.h"
#include "game/battle/MeleeCombat.h"
#include "game/battle/RangeCombat.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/BattleLevelManager.h"
#include "game/board/MergeController.h"
#include "game/campaign/LevelManager.h"
#include "game/character/NormalCharacter.h"
#include "game/level/LevelController.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiTypes.h"
#include "tests/game/GameSaveFixture.h"
#include "tests/support/SourceDir.h"

namespace gametest {

// Cells and floor sit on separate layers so that the drag controller's mask finds only cells and
// the navigation surface's mask takes only the floor.
constexpr int kBoardLayer = 11;
constexpr int kGroundLayer = 10;

// A fighter template: `kind` "Melee" or "Range", 13 level models, each with
// an animator whose attack loops and raises `event` at half its 0.5 s, a hit
// effect and a bullet; a head point 1.5 above each model.
inline std::string FighterTemplate(int characterType, bool enemy) {
    // Type 0 is melee and any other value is range. This decides the combat component, the
    // animator controller and whether there is a navigation agent.
    const bool melee = characterType == 0;
    std::ostringstream o;
    // The text is one prefab in JSON, with objects referring to each other by id: 1 is the
    // fighter, 3 the health object, 100 to 112 the level models and 200 to 212 their heads.
    // Enemies go on layer 12 and players on layer 8.
    o << R"({ "objects": [ { "id": 1, "name": "Fighter", "layer": )" << (enemy ? 12 : 8)
      << R"(, "components": [
      { "type": "NormalCharacter", "fields": { "characterType": )"
      << characterType
      << R"(, "characterLevelManager": { "ref": 1, "component": "CharacterLevelManager" } } },
      { "type": "CharacterLevelManager", "fields": { "listLevel": [)";
    // A comma is written before each entry but the first, since JSON allows none at the end. The
    // order of the references is the level order, so index 0 is the first model.
    for (int i = 0; i < 13; ++i) o << (i ? "," : "") << R"({ "ref": )" << 100 + i << " }";
    o << R"(], "listLevelHead": [)";
    for (int i = 0; i < 13; ++i)
        o << (i ? "," : "") << R"({ "ref": )" << 200 + i << R"(, "component": "Transform" })";
    o << "] } },";
    // Only melee fighters walk up to their target, so only they get an agent and a distance at
    // which the fight starts. Both kinds share the health object, id 3, which starts inactive.
    if (melee)
        o << R"({ "type": "NavMeshAgent", "fields": { "speed": 4, "radius": 0.3, "acceleration": 100 } },
      { "type": "MeleeCombat", "fields": { "character": { "ref": 1, "component": "NormalCharacter" },
        "agent": { "ref": 1, "component": "NavMeshAgent" }, "minDistanceStartFight": 1.2,
        "healthBarCanvas": { "ref": 3 }, "isOnEnemySide": )"
          << (enemy ? "true" : "false") << " } } ] },";
    else
        o << R"({ "type": "RangeCombat", "fields": { "character": { "ref": 1, "component": "NormalCharacter" },
        "healthBarCanvas": { "ref": 3 }, "isOnEnemySide": )"
          << (enemy ? "true" : "false") << " } } ] },";
    o << R"({ "id": 3, "name": "Health", "parent": 1, "active": false, "components": [] })";
    for (int i = 0; i < 13; ++i) {
        // Only model 0 starts active. Each model has its own Animator and event adapter, so attack
        // events come from the model that is playing.
        o << R"(, { "id": )" << 100 + i << R"(, "name": "Level )" << i << R"(", "parent": 1, "active": )"
          << (i == 0 ? "true" : "false") << R"(, "components": [
          { "type": "Animator", "fields": { "controller": { "asset": "Anim/)"
          << (melee ? "Melee" : "Range") << R"(" } } },
          { "type": "AnimationEventAdapter" },
          { "type": "CharacterAnimController", "fields": { "animator": { "ref": )"
          << 100 + i << R"(, "component": "Animator" } } },
          { "type": "CharacterVfxManager", "fields": { "hitVfx": { "asset": "Prefab/Hit", "component": "ParticleSystem" },
            "bullet": { "asset": "Prefab/Bullet", "component": "Bullet" } } } ] })";
        // The head is a child of its model, not of the fighter, so it follows that model and its
        // offset of 1.5 is measured from it.
        o << R"(, { "id": )" << 200 + i << R"(, "name": "Head", "parent": )" << 100 + i
          << R"(, "transform": { "localPosition": [0, 1.5, 0] } })";
    }
    o << "] }";
    return o.str();
}

// A formation named `name` holding one plain child object.
inline std::string FormationTemplate(const std::string& name) {
    return R"({ "objects": [ { "id": 1, "name": ")" + name +
           R"(" }, { "id": 2, "name": "Enemy", "parent": 1 } ] })";
}

// The sell area: an event system and an overlay canvas whose 300 x 200 area
// sits 700 px below the screen's centre (screen point (540, 260)).
inline const char* kSellArea = R"({ "objects": [
  { "id": 2, "name": "Sell UI", "components": [
      { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UiRaycaster" }, { "type": "EventSystem" } ] },
  { "id": 3, "name": "Sell Area", "parent": 2, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, -700], "sizeDelta": [300, 200] } },
      { "type": "Image" },
      { "type": "CharacterDeleteArea", "fields": { "content": { "ref": 4, "component": "RectTransform" } } } ] },
  { "id": 4, "name": "Content", "parent": 3, "components": [ { "type": "RectTransform" } ] } ] })";

class BoardTest : public GameSaveTest {
protected:
    // The resources are written in the constructor so that they are there before SetUp loads
    // anything from them.
    BoardTest() {
        // The combat numbers are read from the game's own table in the source tree, so changing
        // that table can change the results of battle tests.
        std::ifstream table(::test::SourceDir() / "assets/resources/Database/Character Combat Table.json");
        std::stringstream text;
        text << table.rdbuf();
        assets.Resource("Database/Character Combat Table", text.str());
        const char* states[] = {"idle", "attack", "pick up", "land",     "die",
                                "run",  "walk",   "jump",    "celebrate"};
        for (const char* kind : {"Melee", "Range"}) {
            std::string controller =
                R"({ "type": "AnimatorController", "fields": { "layers": [ { "defaultState": "idle", "states": [)";
            // The bound must match the length of the states array above. A state added there also
            // needs this number raised, or it gets no clip and no place in the controller.
            for (int s = 0; s < 9; ++s) {
                const std::string clip = std::string("Anim/") + kind + "/" + states[s];
                const bool attack = std::string(states[s]) == "attack";
                // Each clip lasts 0.5 s. Only "die" does not loop, and only "attack" carries an
                // event, at 0.25 s. While attacking, a fighter therefore raises one event every
                // half second, and the event name has to match what its kind of combat listens
                // for.
                assets.Resource(
                    clip,
                    std::string(R"({ "type": "AnimationClip", "fields": { "length": 0.5, "loop": )") +
                        (attack || std::string(states[s]) != "die" ? "true" : "false") +
                        (attack
                             ? std::string(
                                   R"(, "events": [ { "time": 0.25, "functionName": "FireEvent", "stringParameter": ")") +
                                   (std::string(kind) == "Melee" ? "punch" : "fire bullet") + "\" } ]"
                             : std::string()) +
                        " } }");
                controller += std::string(s ? "," : "") + R"({ "name": ")" + states[s] +
                              R"(", "clip": { "asset": ")" + clip + "\" } }";
            }
            controller += "] } ] } }";
            assets.Resource(std::string("Anim/") + kind, controller);
        }
        // The hit effect does not play by itself and does not loop, so it shows only when started
        // and ends after half a second.
        assets.Resource("Prefab/Hit", R"({ "objects": [ { "id": 1, "name": "Hit", "components": [
            { "type": "ParticleSystem", "fields": { "main": { "duration": 0.5, "loop": false, "playOnAwake": false } } } ] } ] })");
        assets.Resource("Prefab/Bullet", R"({ "objects": [ { "id": 1, "name": "Bullet", "components": [
            { "type": "Bullet", "fields": { "minDistanceEffect": 0.3, "bulletSpeed": 20 } } ] } ] })");
        // Only stored here. SetUp does not create the sell area, so a test that sells has to get
        // it from this resource.
        assets.Resource("Prefab/Sell UI", kSellArea);
        // Two types on two sides give four prefabs: "Prefab/Melee", "Prefab/Range" and the same
        // names with " Enemy" added. Cell puts its paths together in the same way.
        for (int type : {0, 1})
            for (bool enemy : {false, true})
                assets.Resource(
                    std::string("Prefab/") + (type == 0 ? "Melee" : "Range") + (enemy ? " Enemy" : ""),
                    FighterTemplate(type, enemy));
    }

    // The prefabs name their components by string, so each module whose components appear in them
    // has to be registered here. A new component type in a template needs its module added too.
    void RegisterTypes(platform::ComponentRegistry& registry) override {
        platform::RegisterRenderTypes(registry);
        platform::RegisterUiTypes(registry);
        platform::RegisterAnimTypes(registry);
        platform::RegisterPhysicsTypes(registry);
        platform::RegisterNavTypes(registry);
        Morvane::PoolSystem::RegisterPoolTypes(registry);
        Morvane::Utilities::RegisterAnimationTypes(registry);
        Game::RegisterGameTypes(registry);
    }

    // The base set-up comes first because everything after it uses the engine.
    void SetUp() override {
        GameSaveTest::SetUp();
        InputGolden::ResetForTests();
        // The sell area's screen point and the results of Screen depend on this size, so a test
        // that changes it has to work out its points again.
        platform::Screen::SetResolution(1080, 1920);
        // The fixed seed makes random choices in board and battle repeat from run to run.
        platform::Random::InitState(7);
        level = engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
        levelManager = engine->CreateObject("Level Manager")->AddComponent<DataSystem::LevelManager>();
        platform::SceneObject* cameraObject = engine->CreateObject("Main Camera");
        cameraObject->set_tag("MainCamera");
        cameraObject->transform()->set_position({0, 20, 0});
        // Turning 90 degrees about x points the camera down the y axis from a height of 20, so
        // distances on the board keep their proportions on the screen.
        cameraObject->transform()->set_rotation(platform::Math::Euler({90, 0, 0}));
        camera = cameraObject->AddComponent<platform::Camera>();
    }
    void TearDown() override {
        InputGolden::ResetForTests();
        GameSaveTest::TearDown();
    }

    // A fighter of a template under `parent`, at a local position.
    CharacterSystem::NormalCharacter* Fighter(const std::string& path, platform::Transform* parent,
                                              platform::Vector3 at = {0, 0, 0}) {
        // The loaded object is the shared template and is left as it is; the position is set on
        // the copy only. The path must name a stored prefab, as the result is used without a
        // check.
        auto* model = engine->resources().Load<platform::SceneObject>(path);
        platform::SceneObject* copy = engine->Instantiate(model, parent);
        copy->transform()->set_localPosition(at);
        return copy->GetComponent<CharacterSystem::NormalCharacter>();
    }

    // The board at the origin with `cells` player cells in a row along x
    // (2 apart, ids 0..), and `enemyCells` cheat-mode enemy cells at z = 8.
    BattleBoardSystem::BattleBoardManager* MakeBoard(int cells = 6, int enemyCells = 0) {
        // The root stays inactive while everything is put under it, so no component starts with
        // half of its references. Activating it at the end starts the finished board in one go.
        platform::SceneObject* root = engine->CreateObject("Battle Board");
        root->SetActive(false);
        auto* board = root->AddComponent<BattleBoardSystem::BattleBoardManager>();
        platform::SceneObject* floor = engine->CreateObject("Floor");
        floor->set_layer(kGroundLayer);
        floor->transform()->SetParent(root->transform(), false);
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, level with the cells.
        // Centred at z = 4 with a depth of 40 it reaches from -16 to 24, which covers the player
        // row at 0 and the enemy row at 8.
        floor->transform()->set_localPosition({0, -0.5f, 4});
        floor->AddComponent<platform::BoxCollider>()->size = {60, 1, 40};
        surface = root->AddComponent<platform::NavMeshSurface>();
        surface->layerMask = 1 << kGroundLayer;
        // The surface does not build itself at start. The combat controller is handed a reference
        // to it below.
        surface->buildOnStart = false;
        auto* combat = root->AddComponent<CombatSystem::CombatController>();
        combat->surface = surface;
        platform::SceneObject* levels = engine->CreateObject("Battle Level Manager");
        levels->transform()->SetParent(root->transform(), false);
        levels->AddComponent<BattleBoardSystem::BattleLevelManager>();
        platform::SceneObject* input = engine->CreateObject("Merge Controller");
        input->transform()->SetParent(root->transform(), false);
        merge = input->AddComponent<BattleBoardSystem::MergeController>();
        // Layer masks hold one bit per layer: 1 << 11 is 2048. Writing the layer number itself
        // here would select other layers.
        merge->cellLayerMask = 1 << kBoardLayer;
        merge->priceMultiplier = 0.5f;
        merge->levelPriceBonus = 0.25f;
        // With the default six cells x runs from -5 to 5, so the row is centred on the origin. The
        // start is fixed, so any other count gives a row that is off centre.
        for (int i = 0; i < cells; ++i)
            board->mergeCells.emplace_back(
                Cell(root->transform(), i, {static_cast<float>(i) * 2 - 5, 0, 0}, false));
        // With no enemy cells asked for, the board's enemy fields are left untouched. Otherwise
        // the cells hang under a parent of their own that starts inactive, and their ids begin at
        // 100 to stay apart from those of the player row.
        if (enemyCells > 0) {
            platform::SceneObject* enemies = engine->CreateObject("Enemy Cells");
            enemies->transform()->SetParent(root->transform(), false);
            enemies->SetActive(false);
            board->enemyMergeCells = enemies;
            for (int i = 0; i < enemyCells; ++i)
                board->listEnemyMergeCells.emplace_back(
                    Cell(enemies->transform(), 100 + i, {static_cast<float>(i) * 2 - 5, 0, 8}, true));
        }
        root->SetActive(true);
        // One frame lets the newly active components run their start code before the test sees the
        // board.
        engine->RunFrame();
        return board;
    }

    // Builds one cell with a collider to hit, one hidden fighter of each kind and an effect. The
    // parent should still be inactive, as in MakeBoard, because the cell's fields are filled in
    // only after the component is added.
    BattleBoardSystem::MergeCellManager* Cell(platform::Transform* parent, int id, platform::Vector3 at,
                                              bool enemy) {
        platform::SceneObject* o = engine->CreateObject("Cell " + std::to_string(id));
        o->set_layer(kBoardLayer);
        o->transform()->SetParent(parent, false);
        o->transform()->set_localPosition(at);
        // Cells stand 2 apart and are 1.8 wide, which leaves a gap of 0.2. A point between two
        // cells therefore hits neither.
        o->AddComponent<platform::BoxCollider>()->size = {1.8f, 0.2f, 1.8f};
        o->AddComponent<platform::MeshRenderer>()->set_enabled(false);
        auto* cell = o->AddComponent<BattleBoardSystem::MergeCellManager>();
        cell->id = id;
        // The order matters: melee lands at index 0 and range at index 1, the same numbers as
        // their character types.
        for (const char* kind : {"Prefab/Melee", "Prefab/Range"}) {
            CharacterSystem::NormalCharacter* c =
                Fighter(std::string(kind) + (enemy ? " Enemy" : ""), o->transform());
            // A new cell counts as empty to the eye: both fighters are present but inactive until
            // one is shown.
            c->gameObject()->SetActive(false);
            cell->characters.emplace_back(c);
        }
        platform::SceneObject* fx = engine->CreateObject("Mergeable");
        fx->transform()->SetParent(o->transform(), false);
        cell->vfxMergeable = fx->AddComponent<platform::ParticleSystem>();
        fx->SetActive(false);
        return cell;
    }

    // Looks the board up through its singleton, so this and cell need MakeBoard to have run first.
    BattleBoardSystem::BattleBoardManager* board() {
        return BattleBoardSystem::BattleBoardManager::Instance();
    }
    BattleBoardSystem::MergeCellManager* cell(int id) { return board()->GetCell(id); }

    // The screen point over a world point.
    platform::Vector2 Screen(platform::Vector3 world) const {
        // The third component of the projected point is dropped, as input positions have only two.
        const platform::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // One frame with the finger at `at` (held) or lifted.
    void Touch(bool held, platform::Vector2 at) {
        // The finger is played by the left mouse button. The finger list is cleared because a
        // touch would take the place of the mouse position. The wanted state remains after the
        // call, so later frames still see the button held until a call lifts it.
        auto& w = engine->input().wanted();
        w.mouseButtons[0] = held;
        w.mousePosition = at;
        w.fingers.clear();
        engine->RunFrame();
    }
    // A drag from one world point to another, released there.
    void Drag(platform::Vector3 from, platform::Vector3 to) {
        // Three frames: press at the start, move while held, release at the end. The release
        // repeats the last held position, so the drop point has already been seen in a held frame.
        Touch(true, Screen(from));
        Touch(true, Screen(to));
        Touch(false, Screen(to));
    }
    // Time passes in whole virtual frames, so waits in tests are counted in frames and do not
    // depend on the speed of the machine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }

    // The first three are set in SetUp. The surface and the merge controller stay null until
    // MakeBoard is called, and a second call would point them at the newer board.
    LevelSystem::LevelController* level = nullptr;
    DataSystem::LevelManager* levelManager = nullptr;
    platform::Camera* camera = nullptr;
    platform::NavMeshSurface* surface = nullptr;
    BattleBoardSystem::MergeController* merge = nullptr;
};

}  // namespace gametest
