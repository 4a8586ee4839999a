#pragma once
// A track built on the crowd's engine: straight road modules (a spline of
// points along local z with a node at each end) under a module connector,
// and the player object (follower, path follower, steering, controller, the
// crowd and its count label). The save folder is a throw-away one.
// Header-only, for the game's track and road-object tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/input/InputGolden.h"
#include "game/track/ModuleConnector.h"
#include "game/track/ModuleManager.h"
#include "game/track/PathFollower.h"
#include "game/track/PlayerController.h"
#include "game/track/PlayerMoveHorizontal.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/spline/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineTypes.h"
#include "reactive/MorvaneRx.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"
#include "tests/game/CrowdFixture.h"

namespace gametest {

class TrackFixture : public CrowdFixture {
protected:
    void SetUp() override {
        Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(saveFolder.str());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        InputGolden::ResetForTests();
        platform::Screen::SetResolution(1080, 1920);  // touch movement is its own relative movement
        CrowdFixture::SetUp();
        platform::RegisterSplineTypes(engine->registry());
        Morvane::RxSystem::MorvaneRx::AutoInitialize();  // the streams' dispatcher
    }
    void TearDown() override {
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        CrowdFixture::TearDown();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
    }

    // A spline on `parent` with points along local z every `step` units.
    platform::SplineComputer* MakeSpline(platform::SceneObject* o, int points, float step) {
        auto* spline = o->AddComponent<platform::SplineComputer>();
        std::vector<platform::SplinePoint> list;
        for (int i = 0; i < points; ++i) {
            platform::SplinePoint p;
            const float z = static_cast<float>(i) * step;
            p.position = {0, 0, z};
            p.tangent = {0, 0, z - step / 3};
            p.tangent2 = {0, 0, z + step / 3};
            list.push_back(p);
        }
        spline->SetPoints(list, platform::Spline::Space::Local);
        return spline;
    }

    platform::Node* MakeNode(const char* name, platform::SplineComputer* spline, int point) {
        platform::SceneObject* o = engine->CreateObject(name);
        o->transform()->SetParent(spline->transform(), false);
        o->transform()->set_localPosition(spline->GetPointPosition(point, platform::Spline::Space::Local));
        auto* node = o->AddComponent<platform::Node>();
        node->AddConnection(spline, point);
        return node;
    }

    // A straight module of `length` with `points` points, placed at `at`
    // turned by `yaw` (it is snapped into place when the track is joined).
    ModuleSystem::ModuleNormal* MakeModule(platform::Transform* parent, float length, int points = 3,
                                           platform::Vector3 at = {0, 0, 0}, float yaw = 0) {
        platform::SceneObject* root = engine->CreateObject("Module");
        root->SetActive(false);  // created once its references are set
        root->transform()->SetParent(parent, false);
        root->transform()->set_position(at);
        root->transform()->set_rotation(platform::Math::Euler({0, yaw, 0}));
        platform::SceneObject* path = engine->CreateObject("Running Path");
        path->transform()->SetParent(root->transform(), false);
        platform::SceneObject* splineObject = engine->CreateObject("Spline");
        splineObject->transform()->SetParent(path->transform(), false);
        platform::SplineComputer* spline =
            MakeSpline(splineObject, points, length / static_cast<float>(points - 1));
        auto* module = root->AddComponent<ModuleSystem::ModuleNormal>();
        module->runningPath = path;
        module->startNode = MakeNode("Start Node", spline, 0);
        module->endNode = MakeNode("End Node", spline, points - 1);
        root->SetActive(true);
        return module;
    }

    // A connector with one straight module per length, scattered before the join.
    ModuleSystem::ModuleConnector* MakeTrack(const std::vector<float>& lengths) {
        platform::SceneObject* root = engine->CreateObject("Track");
        auto* connector = root->AddComponent<ModuleSystem::ModuleConnector>();
        float x = 0;
        for (float length : lengths) {
            x += 50;
            connector->listModule.push_back(MakeModule(root->transform(), length, 3, {x, 3, -x}, x));
        }
        return connector;
    }

    // The player object at the origin: the follower at `speed`, the path
    // follower, steering within [-band, band], the controller, the crowd of
    // `initial` members and its count label.
    PlayerController* MakePlayer(int initial, float speed = 10, float band = 4) {
        platform::SceneObject* o = engine->CreateObject("Player");
        follower = o->AddComponent<platform::SplineFollower>();
        follower->follow = false;
        follower->followSpeed = speed;
        follower->offsetModifier.keys.emplace_back();
        pathFollower = o->AddComponent<PlayerSystem::PathFollower>();
        steering = o->AddComponent<PlayerSystem::PlayerMoveHorizontal>();
        steering->splineFollower = follower;
        steering->maxXOffsetLeft = band;
        steering->maxXOffsetRight = band;
        platform::SceneObject* crowdObject = engine->CreateObject("Crowd");
        crowdObject->transform()->SetParent(o->transform(), false);
        crowd = crowdObject->AddComponent<CharacterSystem::CharacterManager>();
        crowd->initialCharacterNumber = initial;
        crowd->maxRandomPositionRadius = 8;  // as the crowd template
        crowd->characterPrefabs = {Template("Prefab/Melee"), Template("Prefab/Range")};
        steering->characterManager = crowd;
        platform::SceneObject* labelObject = engine->CreateObject("Count");
        labelObject->transform()->SetParent(o->transform(), false);
        labelObject->transform()->set_localPosition({0, 2.5f, 0});
        label = labelObject->AddComponent<CharacterSystem::CharacterUIManager>();
        text = labelObject->AddComponent<platform::TextLabel>();
        label->textCharacterNumber = text;
        auto* controller = o->AddComponent<PlayerController>();
        controller->characterManager = crowd;
        controller->pathFollower = pathFollower;
        controller->characterUI = label;
        engine->RunFrame();  // Start: the crowd's pools and first members, the subscriptions
        return controller;
    }

    // One frame with the touch held at `at` (or released).
    void Touch(bool held, platform::Vector2 at = {0, 0}) {
        auto& w = engine->input().wanted();
        w.mouseButtons[0] = held;
        w.mousePosition = at;
        engine->RunFrame();
    }

    // What the level flow does while loading a level.
    void LoadOnto(PlayerController* player, ModuleSystem::ModuleConnector* track) {
        track->ConnectAllModules();
        player->SetPath(track->GetStartSpline());
        player->RestartRoad();
    }

    testsupport::TempFolder saveFolder;
    platform::SplineFollower* follower = nullptr;
    PlayerSystem::PathFollower* pathFollower = nullptr;
    PlayerSystem::PlayerMoveHorizontal* steering = nullptr;
    CharacterSystem::CharacterManager* crowd = nullptr;
};

inline void ExpectNear(const platform::Vector3& a, const platform::Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace gametest
