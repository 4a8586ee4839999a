// The battle: the shipped board and fighters, a fight of 30, 60 and 100
// fighters (half on each side, level 0, melee and range in turn) from the
// fight start to its result, reported per frame, beside the same scene's
// frames with the fighters idle (the engine's own cost of those objects).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/animation/AnimationModule.h"
#include "framework/pool/PoolModule.h"
#include "framework/sound/SoundModule.h"
#include "game/GameModule.h"
#include "game/battle/CombatController.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/BattleLevelManager.h"
#include "game/campaign/GlobalStream.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/level/LevelController.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/spline/SplineTypes.h"
#include "platform/ui/UiTypes.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "reactive/SubscribeExtension.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"

namespace {

namespace fs = std::filesystem;
using namespace BattleBoardSystem;
using CharacterSystem::CharacterType;

fs::path Assets() {
    return fs::path(MORVANE_SOURCE_DIR) / "assets";
}

// An engine on the shipped assets with a board whose player cells and enemy
// formation are grown to `fighters` / 2 each, on a floor large enough for them.
struct Battle {
    fs::path data = fs::temp_directory_path() / ("battle-bench-" + std::to_string(::getpid()));
    platform::LogCapture quiet;
    std::unique_ptr<platform::Engine> engine;
    LevelSystem::LevelController* level = nullptr;
    BattleBoardManager* board = nullptr;
    bool over = false;
    Morvane::RxSystem::DisposablePtr results;

    explicit Battle(int fighters) {
        Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(data.string());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{Assets()});
        auto& r = engine->registry();
        platform::RegisterRenderTypes(r);
        platform::RegisterUiTypes(r);
        platform::RegisterAnimTypes(r);
        platform::RegisterAudioTypes(r);
        platform::RegisterPhysicsTypes(r);
        platform::RegisterNavTypes(r);
        platform::RegisterSplineTypes(r);
        Morvane::PoolSystem::RegisterPoolTypes(r);
        Morvane::SoundSystem::RegisterSoundTypes(r);
        Morvane::Utilities::RegisterAnimationTypes(r);
        Game::RegisterGameTypes(r);
        Morvane::RxSystem::RegisterReactiveTypes(r);
        engine->LoadEmptyScene("Battle");
        // Animation events travel on subjects, delivered by the dispatcher.
        Morvane::RxSystem::MorvaneRx::AutoInitialize();
        platform::Random::InitState(3);
        Morvane::SaveGameSystem::SaveGame::Login();
        DataSystem::LevelDI::SetCurrentLevel(3);  // a formation of melee and range enemies
        level = engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
        engine->CreateObject("Level Manager")->AddComponent<DataSystem::LevelManager>();
        std::string error;
        auto* model = dynamic_cast<platform::SceneObject*>(
            engine->resources().LoadAny("Prefab/Board/Battle Board", &error));
        if (!model) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        engine->Instantiate(model);
        engine->RunFrame();
        board = BattleBoardManager::Instance();
        const int side = fighters / 2;
        const int columns = 10;
        // More player cells: copies of the first, in rows behind the board.
        MergeCellManager* first = board->GetAllCell().front();
        for (int i = static_cast<int>(board->mergeCells.size()); i < side; ++i) {
            platform::SceneObject* copy =
                engine->Instantiate(first->gameObject(), first->transform()->parent());
            auto* cell = copy->GetComponent<MergeCellManager>();
            cell->id = i;
            copy->transform()->set_localPosition(
                {static_cast<float>(i % columns) * 2 - 9, 0, -6 - static_cast<float>(i / columns) * 2});
            board->mergeCells.emplace_back(cell);
        }
        int id = 0;
        for (MergeCellManager* cell : board->GetAllCell())
            if (id < side) {
                cell->SetCellInfo({id % 2 ? CharacterType::Range : CharacterType::Melee, 0}, false);
                ++id;
            }
        // More enemies: copies of the formation's, in rows beyond it.
        auto* levels = board->GetComponentInChildren<BattleLevelManager>();
        platform::SceneObject* formation = levels->currentLevel.Lock();
        const std::vector<CharacterSystem::Character*> authored = levels->GetListEnemy();
        for (int i = static_cast<int>(authored.size()); i < side; ++i) {
            platform::SceneObject* copy =
                engine->Instantiate(authored[static_cast<std::size_t>(i) % authored.size()]->gameObject(),
                                    formation->transform());
            copy->transform()->set_localPosition(
                {static_cast<float>(i % columns) * 2 - 9, 0, 12 + static_cast<float>(i / columns) * 2});
        }
        for (platform::Transform* t : board->transform()->children())
            if (t->gameObject()->name() == "Floor")
                t->gameObject()->GetComponent<platform::BoxCollider>()->size = {40, 1, 60};
        results = Morvane::RxSystem::Subscribe(DataSystem::GlobalStream::Player::onPlayerCompleteLevel(),
                                               [this](const DataSystem::LevelCompleteInfo&) { over = true; });
        engine->RunFrame();
    }
    ~Battle() {
        results->Dispose();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        engine.reset();
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }
    void Start() {
        level->gameState = LevelSystem::GameState::Fight;
        CombatSystem::CombatController::Instance()->StartFight();
    }
};

// A whole fight, per frame: from the start to its result (at most 120 s of game time).
void BM_BattleFrames(benchmark::State& state) {
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        battle->Start();
        int f = 0;
        for (; f < 120 * 60 && !battle->over; ++f) battle->engine->RunFrame();
        frames += f;
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleFrames)->Arg(30)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the same scene's frames with nobody fighting.
void BM_IdleFrames(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) battle.engine->RunFrame();
}
BENCHMARK(BM_IdleFrames)->Arg(30)->Arg(60)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
