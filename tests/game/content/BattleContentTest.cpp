// The shipped board and formations in play: the board template loads with
// the player's registry and holds its cells, gifts, sell area and a walkable
// floor; formations 1 to 10 exist without a gap, and each is won on the
// virtual clock by a board such as the runs before it leave.

#include "app/Registration.h"
#include "game/battle/CharacterCombat.h"
#include "game/battle/CombatController.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/BattleGift.h"
#include "game/board/BattleLevelManager.h"
#include "game/board/CharacterDeleteArea.h"
#include "game/board/MergeController.h"
#include "game/campaign/GlobalStream.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/level/LevelController.h"
#include "game/track/ModuleConnector.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/GameSaveFixture.h"
#include "tests/support/SourceDir.h"

namespace {

using namespace BattleBoardSystem;
using CharacterSystem::CharacterType;

// Plays the shipped assets with the full set of component types, from the layout of a board to
// complete fights. Each check builds a fresh board from the template, and the board, merge and
// combat controllers are then reached through their static instances. The current level has to be
// set before the board is built when a formation is wanted. For a fight, the cells are filled, the
// game state is switched and the combat controller started, and frames run until the global stream
// reports the end of the level.
constexpr const char* kBoard = "Prefab/Board/Battle Board";

class BattleContentTest : public gametest::GameSaveTest {
protected:
    // Points the fixture at the real asset folder, so a broken template or formation file fails
    // here.
    std::filesystem::path AssetsFolder() const override { return ::test::SourceDir() / "assets"; }
    void RegisterTypes(platform::ComponentRegistry& registry) override { player::RegisterAllTypes(registry); }
    void SetUp() override {
        GameSaveTest::SetUp();
        engine->Module<platform::PhysicsWorld>();  // reads the layer names
        // A fixed seed makes whatever draws from this generator repeat from run to run. It is set
        // once per test, so the ten fights of the last test share one sequence.
        platform::Random::InitState(11);
        level = engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
        engine->CreateObject("Level Manager")->AddComponent<DataSystem::LevelManager>();
    }
    // Replaces the current board, so pointers to the old one, its cells or its characters must not
    // be used after the call. Returns null when the template cannot be loaded.
    BattleBoardManager* NewBoard() {
        // Destroyed at once and not at the end of a frame, so the old board is gone before the new
        // one is created and looked up through Instance.
        if (BattleBoardManager* old = BattleBoardManager::Instance())
            engine->DestroyImmediate(old->gameObject());
        std::string error;
        // The cast also gives null when the asset loads but is not a scene object; the error text
        // may then be empty.
        auto* model = dynamic_cast<platform::SceneObject*>(engine->resources().LoadAny(kBoard, &error));
        EXPECT_NE(model, nullptr) << error;
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and the exit is written out.
        if (!model) return nullptr;
        engine->Instantiate(model);
        engine->RunFrame();
        return BattleBoardManager::Instance();
    }
    LevelSystem::LevelController* level = nullptr;
};

TEST_F(BattleContentTest, TheBoardHoldsWhatTheBoardAndTheBattleRead) {
    BattleBoardManager* board = NewBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetAllCell().size(), 12u);
    EXPECT_EQ(board->listEnemyMergeCells.size(), 8u);
    std::vector<int> ids;
    for (MergeCellManager* cell : board->GetAllCell()) {
        ids.push_back(cell->id);
        EXPECT_EQ(cell->gameObject()->layer(), platform::LayerMask::NameToLayer("Board"));
        ASSERT_EQ(cell->characters.size(), 2u);
        for (const auto& c : cell->characters) {
            ASSERT_TRUE(c.IsAlive());
            EXPECT_NE(c->GetComponent<CombatSystem::CharacterCombat>(), nullptr);
        }
    }
    // The fights below fill the board by counting ids up from 0, which relies on this gapless
    // numbering.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_NE(board->GetStartPoint(), nullptr);
    board->RebuildStartPath();
    EXPECT_TRUE(board->coinGift.IsAlive());
    EXPECT_TRUE(board->characterGift.IsAlive());
    EXPECT_NE(MergeController::Instance(), nullptr);
    // The mask is one bit, not the layer number: layer 8 would give 256. It must match the layer
    // checked on each cell above, or the controller's mask would not cover the cells.
    EXPECT_EQ(MergeController::Instance()->cellLayerMask, 1 << platform::LayerMask::NameToLayer("Board"));
    EXPECT_NE(board->GetComponentInChildren<CharacterDeleteArea>(), nullptr);
    auto* combat = CombatSystem::CombatController::Instance();
    ASSERT_NE(combat, nullptr);
    ASSERT_TRUE(combat->surface.IsAlive());
    // Builds the mesh for real, because a surface can be present and still yield no walkable
    // floor.
    EXPECT_TRUE(combat->surface->BuildNavMesh());
}

TEST_F(BattleContentTest, ATrackPlacesTheBoardWithItsStartPathAtItsEnd) {
    auto* map =
        engine->Instantiate(engine->resources().Load<platform::SceneObject>("Prefab/Maps/Start Map 1"));
    ASSERT_NE(map, nullptr);
    auto* connector = map->GetComponent<ModuleSystem::ModuleConnector>();
    ASSERT_NE(connector, nullptr);
    // Must be set before the modules are connected, since connecting them is what places the
    // board.
    connector->battleBoardPrefab = engine->resources().Load<platform::SceneObject>(kBoard);
    // Drops what loading the map logged, so the error check below covers the connecting alone.
    log.Clear();
    connector->ConnectAllModules();
    ASSERT_TRUE(connector->battleBoard.IsAlive());
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    auto* board = connector->battleBoard->GetComponent<BattleBoardManager>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetStartPoint(), nullptr);
    const platform::Vector3 end = connector->listModule.back()->endNodePosition();
    // Compared by distance with a small tolerance, as positions that pass through nested
    // transforms pick up rounding.
    EXPECT_LT(glm::distance(board->GetStartPoint()->transform()->position(), end), 0.01f);
}

TEST_F(BattleContentTest, FormationsRunFromOneToTenWithoutAGap) {
    // A lower bound, so further formations can be added without touching this test.
    EXPECT_GE(BattleLevelManager::FormationCount(), 10);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Set before the new board is built, so that board and its enemies belong to formation n.
        DataSystem::LevelDI::SetCurrentLevel(n);
        ASSERT_NE(NewBoard(), nullptr);
        auto* levels = BattleBoardManager::Instance()->GetComponentInChildren<BattleLevelManager>();
        const auto enemies = levels->GetListEnemy();
        EXPECT_GE(enemies.size(), 2u);
        for (auto* e : enemies) {
            auto* fighter = e->GetComponent<CombatSystem::CharacterCombat>();
            ASSERT_NE(fighter, nullptr);
            EXPECT_TRUE(fighter->isOnEnemySide);
            EXPECT_EQ(e->gameObject()->layer(), platform::LayerMask::NameToLayer("Enemy"));
        }
    }
}

TEST_F(BattleContentTest, EveryFormationIsWonByTheBoardTheRunsLeave) {
    std::vector<DataSystem::LevelCompleteInfo> results;
    auto handle = Morvane::RxSystem::Subscribe(
        DataSystem::GlobalStream::Player::onPlayerCompleteLevel(),
        [&results](const DataSystem::LevelCompleteInfo& i) { results.push_back(i); });
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        DataSystem::LevelDI::SetCurrentLevel(n);
        BattleBoardManager* board = NewBoard();
        ASSERT_NE(board, nullptr);
        // The crowd of a run: level-0 members of both kinds, more on later tracks,
        // with a few merged characters from the levels before.
        const int members = n <= 5 ? 6 : 8;
        const int merged = n <= 5 ? 0 : n - 4;
        // One counter runs through both loops, so the members follow the merged characters instead
        // of overwriting them: for formation 6, two merged ones take cells 0 and 1 and the members
        // start at cell 2.
        int id = 0;
        for (int i = 0; i < merged; ++i)
            board->SetCellInFo(id++, {i % 2 ? CharacterType::Range : CharacterType::Melee, 1});
        // Even turns place melee and odd ones range, so six members make three of each.
        for (int i = 0; i < members; ++i)
            board->SetCellInFo(id++, {i % 2 ? CharacterType::Range : CharacterType::Melee, 0});
        // Emptied before each fight, because the loop below stops at the first result and would
        // otherwise stop on the previous one.
        results.clear();
        level->gameState = LevelSystem::GameState::Fight;
        CombatSystem::CombatController::Instance()->StartFight();
        int frames = 0;
        // At most 7200 frames, two minutes at 60 per second; a fight that never ends leaves
        // results empty and fails the next line.
        for (; frames < 120 * 60 && results.empty(); ++frames) engine->RunFrame();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].win);
        // Fought out: every enemy was beaten and paid its reward.
        EXPECT_GT(frames, 60);
        // Summed after the fight from the formation's own list, which must therefore still hold
        // beaten enemies. An enemy that did not pay would make coinEarned fall short of this sum.
        float rewards = 0;
        for (auto* e : board->GetComponentInChildren<BattleLevelManager>()->GetListEnemy())
            rewards += e->GetComponent<CombatSystem::CharacterCombat>()->CoinReward;
        EXPECT_FLOAT_EQ(results[0].coinEarned, rewards);
        std::printf("level %d won after %.1f s\n", n, static_cast<float>(frames) / 60);
        // Leaves the fight state before the next round builds its board and runs a frame with it.
        level->gameState = LevelSystem::GameState::WaitInput;
    }
    // The callback holds a reference to the local results, so the subscription ends before that
    // vector goes away.
    handle->Dispose();
}

}  // namespace
