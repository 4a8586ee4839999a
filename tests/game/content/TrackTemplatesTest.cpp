// The track content: every track template "Prefab/Maps/Start Map N" from 1
// without a gap loads, joins into one path and is run to its end by a crowd
// steered with touches by a simple policy (the better gate of each pair,
// away from the hazards ahead), reaching the end with members left; every
// falling area has a removing trigger under it; the player and camera
// templates hold their parts.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "framework/input/InputGolden.h"
#include "game/campaign/GlobalStream.h"
#include "game/collect/DestructiveTriggerable.h"
#include "game/collect/EnableFallingTriggerable.h"
#include "game/collect/ItemDoorRedBlue.h"
#include "game/collect/OneTimeDestroyEnemy.h"
#include "game/collect/OneTimeDestructiveTriggerable.h"
#include "game/collect/OneTimeTrap.h"
#include "game/level/LevelController.h"
#include "game/obstacle/ItemButton.h"
#include "game/track/CameraFollow.h"
#include "game/track/ModuleConnector.h"
#include "game/track/PlayerController.h"
#include "game/track/PlayerMoveHorizontal.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "reactive/MorvaneRx.h"
#include "reactive/SubscribeExtension.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempAssets.h"

namespace {

using platform::SceneObject;

// The number is appended without padding: 7 gives "Prefab/Maps/Start Map 7". The loops below count
// up from 1 and stop at the first path that has no text.
std::string MapPath(int n) {
    return "Prefab/Maps/Start Map " + std::to_string(n);
}

class TrackTemplatesTest : public ::testing::Test {
protected:
    // The save folder and the writer thread are set before the engine exists, types are registered
    // before the scene loads, and the level controller comes last because it needs a scene to live
    // in.
    void SetUp() override {
        Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(saveFolder.str());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        InputGolden::ResetForTests();
        // The width ties in with the steering, whose touch starts at x = 540, the middle of 1080.
        platform::Screen::SetResolution(1080, 1920);
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{test::SourceDir() / "assets"});
        player::RegisterAllTypes(engine->registry());
        engine->LoadEmptyScene("Track");
        Morvane::RxSystem::MorvaneRx::AutoInitialize();
        // A fixed seed makes the random draws repeat from run to run. The tracks of one test share
        // the sequence, so a track added in the middle can change the draws of those after it.
        platform::Random::InitState(5);
        level = engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
    }
    void TearDown() override {
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        engine.reset();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
    }
    // Predicts the crowd size after passing a gate, without touching the gate. With 10 members,
    // Plus 5 gives 15, Multiply 2 gives 20, Subtract 4 gives 6 and Divide 3 gives 3, as integer
    // division drops the rest. Dividing by zero is taken as no change.
    static int Outcome(const CollectSystem::ItemDoorRedBlue& g, int n) {
        using C = CollectSystem::ItemDoorCalculation;
        switch (g.itemDoorCalculation) {
            case C::Plus:
                return n + g.number;
            case C::Multiply:
                return n * g.number;
            case C::Subtract:
                return n - g.number;
            case C::Divide:
                return g.number ? n / g.number : n;
        }
        return n;
    }

    testsupport::TempFolder saveFolder;
    std::unique_ptr<platform::Engine> engine;
    // Owned by the engine's scene, so it is valid only until TearDown destroys the engine.
    LevelSystem::LevelController* level = nullptr;
};

TEST_F(TrackTemplatesTest, TheTrackTemplatesAreNumberedFromOneWithoutAGap) {
    int count = 0;
    while (engine->resources().ReadText(MapPath(count + 1)).has_value()) ++count;
    EXPECT_GE(count, 10);
    // Finds what counting alone would miss. With maps 1 to 10 and 12, the count stops at 10 while
    // the folder lists 11 paths, so the gap fails; a template with a different name in the folder
    // fails the same way.
    const auto paths = engine->resources().ListPaths("Prefab/Maps");
    EXPECT_EQ(static_cast<int>(paths.size()), count);
}

TEST_F(TrackTemplatesTest, EveryFallingAreaHasARemovingTriggerUnderIt) {
    for (int n = 1; engine->resources().ReadText(MapPath(n)).has_value(); ++n) {
        SCOPED_TRACE(n);
        auto* map = engine->resources().Load<SceneObject>(MapPath(n));
        ASSERT_NE(map, nullptr);
        for (auto* area : map->GetComponentsInChildren<CollectSystem::EnableFallingTriggerable>(true)) {
            // One removing trigger that is low enough will do. It must lie more than 1 unit under
            // the area's own position: for an area at y = 0, a trigger at -1 fails and one at -1.5
            // passes.
            bool below = false;
            for (auto* removing : area->GetComponentsInChildren<CollectSystem::DestructiveTriggerable>(true))
                below = below || removing->transform()->position().y < area->transform()->position().y - 1;
            EXPECT_TRUE(below);
        }
    }
}

TEST_F(TrackTemplatesTest, ThePlayerAndCameraTemplatesHoldTheirParts) {
    auto* controller = engine->resources().Load<PlayerController>("Prefab/Player/Player");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->characterManager.IsAlive());
    EXPECT_TRUE(controller->pathFollower.IsAlive());
    EXPECT_TRUE(controller->characterUI.IsAlive());
    EXPECT_NE(controller->GetComponent<platform::SplineFollower>(), nullptr);
    auto* steering = controller->GetComponent<PlayerSystem::PlayerMoveHorizontal>();
    ASSERT_NE(steering, nullptr);
    EXPECT_TRUE(steering->characterManager.IsAlive());
    EXPECT_GT(steering->maxXOffsetLeft, 0);
    EXPECT_NE(engine->resources().Load<CameraFollow>("Prefab/Player/Camera"), nullptr);
}

// A level as the level flow loads and runs it, steered by touches.
struct RunResult {
    int completed = 0;
    int dead = 0;
    int members = 0;
    float seconds = 0;
};

// Plays the tracks one after another in the same scene and engine, each with a fresh map and
// player. A simple steering policy decides anew each frame, so the test shows that a track can be
// finished, not how well.
TEST_F(TrackTemplatesTest, EveryTrackIsRunToItsEndWithMembersLeft) {
    // Captures from before the first map is built, so errors during loading, running and
    // destroying all count at the end. The summary logged for each track is at info level and
    // doesn't disturb that check.
    platform::LogCapture log;
    auto* playerTemplate = engine->resources().Load<SceneObject>("Prefab/Player/Player");
    ASSERT_NE(playerTemplate, nullptr);
    for (int n = 1; engine->resources().ReadText(MapPath(n)).has_value(); ++n) {
        SCOPED_TRACE(MapPath(n));
        const auto wallStart = std::chrono::steady_clock::now();
        SceneObject* map = engine->Instantiate(engine->resources().Load<SceneObject>(MapPath(n)));
        auto* connector = map->GetComponent<ModuleSystem::ModuleConnector>();
        ASSERT_NE(connector, nullptr);
        EXPECT_TRUE(connector->battleBoardPrefab.IsAlive()) << "every track ends at the merge board";
        // Modules are joined before the player is created, because the start spline handed over
        // below belongs to the connected track.
        connector->ConnectAllModules();
        EXPECT_TRUE(connector->battleBoard.IsAlive());
        SceneObject* playerObject = engine->Instantiate(playerTemplate);
        auto* player = playerObject->GetComponent<PlayerController>();
        auto* follower = playerObject->GetComponent<platform::SplineFollower>();
        auto* crowd = player->characterManager.Lock();
        engine->RunFrame();  // starts
        player->SetPath(connector->GetStartSpline());
        player->RestartRoad();
        // Declared inside the loop, so each track counts from zero. Both callbacks write into it
        // by reference, which is why they are disposed before the iteration ends.
        RunResult result;
        auto completed =
            Morvane::RxSystem::Subscribe(DataSystem::GlobalStream::Player::onCharacterRoadCompleted(),
                                         [&result](int) { ++result.completed; });
        auto dead = Morvane::RxSystem::Subscribe(DataSystem::GlobalStream::Player::onPlayerDead(),
                                                 [&result] { ++result.dead; });
        // The subscriptions are already in place when the level is set to Run and following
        // begins, so no event of the run can be missed.
        level->gameState = LevelSystem::GameState::Run;
        player->SetFollowing(true);

        auto gates = map->GetComponentsInChildren<CollectSystem::ItemDoorRedBlue>(true);
        std::vector<platform::Collider*> hazards;
        // A generic lambda, because the lists hold different component types. An object without a
        // collider is left out, since the steering needs bounds to keep away from.
        auto addHazards = [&hazards](auto list) {
            for (auto* h : list)
                if (auto* c = h->template GetComponent<platform::Collider>()) hazards.push_back(c);
        };
        addHazards(map->GetComponentsInChildren<CollectSystem::DestructiveTriggerable>(true));
        addHazards(map->GetComponentsInChildren<CollectSystem::EnableFallingTriggerable>(true));
        addHazards(map->GetComponentsInChildren<CollectSystem::OneTimeTrap>(true));
        addHazards(map->GetComponentsInChildren<CollectSystem::OneTimeDestructiveTriggerable>(true));
        addHazards(map->GetComponentsInChildren<CollectSystem::OneTimeDestroyEnemy>(true));
        addHazards(map->GetComponentsInChildren<ObstacleBehaviourSystem::ItemWithButton::ItemButton>(true));

        float touchX = 540;
        // A reference to the input the engine is to apply, so writing to it before RunFrame is how
        // the test touches the screen.
        auto& wanted = engine->input().wanted();
        const int maxFrames = 60 * 40;
        int frame = 0;
        // Ends when the road is completed, when no members are left, or after 2400 frames. The
        // last stops a crowd that is stuck; the completed count is then still 0 and fails below.
        for (; frame < maxFrames && result.completed == 0 && crowd->CharacterNumber() > 0; ++frame) {
            const platform::Vector3 at = playerObject->transform()->position();
            const float offset = follower->offsetModifier.keys.front().offset.x;
            // The straight tracks run along z: x across the road is the offset.
            float target = offset;
            const CollectSystem::ItemDoorRedBlue* best = nullptr;
            float bestZ = 1e9f;
            for (auto* g : gates) {
                const platform::Vector3 p = g->transform()->position();
                // Picks the nearest unused gate from 1 unit behind the player to 18 ahead. At z =
                // 100 that covers 99 to 118. A gate farther off than the best so far is passed
                // over, one at the same distance is not.
                if (g->isActivated || p.z < at.z - 1 || p.z > at.z + 18 || p.z > bestZ) continue;
                const CollectSystem::ItemDoorRedBlue* pair = g->nextDoor.Lock();
                const int n0 = crowd->CharacterNumber();
                // Compares both sides for the current crowd. With 10 members, Plus 15 gives 25 and
                // beats Multiply 2 with 20; with 30 it is 45 against 60, and the choice turns
                // round.
                best = (pair && Outcome(*pair, n0) > Outcome(*g, n0)) ? pair : g;
                bestZ = p.z;
            }
            // Hazards close ahead come first; then the better gate.
            auto hazardCost = [&](float x) {
                float cost = 0;
                for (platform::Collider* c : hazards) {
                    if (!c->gameObject()->activeInTree()) continue;
                    const platform::Bounds b = c->bounds();
                    // Hazards wholly below y = 0 can't meet a crowd on the road, so removing
                    // triggers that deep under a falling area don't steer it away. Along z, only 1
                    // unit behind to 10 ahead counts.
                    if (b.max().y < 0 || b.max().z < at.z - 1 || b.min().z > at.z + 10) continue;
                    cost += std::max(0.0f, std::min(x + 2.2f, b.max().x) - std::max(x - 2.2f, b.min().x));
                }
                return cost;
            };
            bool hazardAhead = false;
            // The three strips overlap and together cover x from -4.7 to 4.7, so a hazard in that
            // span is noticed even if the crowd's present line is clear.
            for (float x : {-2.5f, 0.0f, 2.5f}) hazardAhead = hazardAhead || hazardCost(x) > 0;
            if (best && !hazardAhead) {
                target = best->transform()->position().x;
            } else if (hazardAhead) {
                float bestCost = 1e9f;
                for (float x : {0.0f, -1.25f, 1.25f, -2.5f, 2.5f}) {
                    // The small term for distance breaks ties in favour of the nearest line. At
                    // offset 0, clear lines at -1.25 and -2.5 cost 0.0125 and 0.025, so the crowd
                    // moves only as far as it must.
                    const float cost = hazardCost(x) + std::abs(x - offset) * 0.01f;
                    if (cost < bestCost) {
                        bestCost = cost;
                        target = x;
                    }
                }
            }
            // Steering is by dragging, so the finger moves by a step and is not placed on the
            // target. Being 0.5 off moves it 15 pixels; being 2 off would ask for 60 and is cut to
            // 25, which keeps the drag gradual.
            touchX += std::clamp((target - offset) * 30, -25.0f, 25.0f);
            wanted.mouseButtons[0] = true;
            wanted.mousePosition = {touchX, 900};
            engine->RunFrame();
        }
        result.members = crowd->CharacterNumber();
        result.seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - wallStart).count();
        platform::Log::Info(MapPath(n) + ": " + std::to_string(result.members) +
                            " members at the end after " + std::to_string(frame) + " frames, " +
                            std::to_string(result.seconds) + " s");
        // Exactly one completion: 0 means the crowd was lost or the frames ran out, and 2 would
        // mean the end was announced twice.
        EXPECT_EQ(result.completed, 1);
        EXPECT_EQ(result.dead, 0);
        EXPECT_GT(result.members, 0);
        completed->Dispose();
        dead->Dispose();
        // The touch is released before the closing frame, so the next track begins with a new
        // press and not with a jump from this track's last finger position.
        wanted.mouseButtons[0] = false;
        engine->Destroy(map);
        engine->Destroy(playerObject);
        engine->RunFrame();
    }
    // Every object found its references: nothing was logged as missing or broken.
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty())
        << testing::PrintToString(log.Texts(platform::LogLevel::Error));
}

}  // namespace
