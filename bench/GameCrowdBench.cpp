// The crowd: 200 members running with their parent through trigger gates
// (movement and contacts per fixed step) beside the same run without gates;
// growth from 50 to 200 to 1,000 members with placement left out (radius
// factor bound 2: every member at the pivot) beside taking the same members
// straight from their pool; and placement itself (radius factor bound 8),
// which tests each candidate against every placed member.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/animation/AnimationModule.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolModule.h"
#include "framework/sound/SoundModule.h"
#include "game/GameModule.h"
#include "game/character/CharacterManager.h"
#include "game/collect/ItemDoorRedBlue.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace {

namespace fs = std::filesystem;
using CharacterSystem::Character;
using CharacterSystem::CharacterManager;
using CharacterSystem::CharacterType;

constexpr int kLevels = 13;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A member as the game authors it: a frozen body, a capsule, thirteen level
// models with animators, a die effect, the contact bridge.
std::string MemberTemplate() {
    std::string levels, heads, objects;
    for (int i = 0; i < kLevels; ++i) {
        const std::string id = std::to_string(100 + i);
        levels += (i ? ", " : "") + std::string("{ \"ref\": ") + id + " }";
        heads += (i ? ", " : "") + std::string("{ \"ref\": ") + id + ", \"component\": \"Transform\" }";
        objects += ",\n  { \"id\": " + id +
                   ", \"name\": \"Level\", \"parent\": 1, \"active\": " + (i == 0 ? "true" : "false") +
                   R"(, "components": [
      { "type": "Animator", "fields": { "controller": { "asset": "Anim/Member" } } },
      { "type": "CharacterAnimController", "fields": { "animator": { "ref": )" +
                   id + R"(, "component": "Animator" } } } ] })";
    }
    return R"({ "objects": [
  { "id": 1, "name": "Member", "components": [
      { "type": "Rigidbody", "fields": { "constraints": 126 } },
      { "type": "CapsuleCollider", "fields": { "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0] } },
      { "type": "NormalCharacter", "fields": { "characterType": 0,
          "characterLevelManager": { "ref": 1, "component": "CharacterLevelManager" },
          "dieVfx": { "ref": 2, "component": "ParticleSystem" } } },
      { "type": "CharacterLevelManager", "fields": { "listLevel": [ )" +
           levels + " ], \"listLevelHead\": [ " + heads + R"( ] } },
      { "type": "TriggerActivator" } ] },
  { "id": 2, "name": "Die Vfx", "parent": 1, "components": [
      { "type": "ParticleSystem", "fields": { "main": { "duration": 1.5, "loop": false, "playOnAwake": false } } } ] })" +
           objects + "\n] }";
}

// An engine on a throw-away assets folder with a member template and the sounds.
struct World {
    fs::path root;
    std::unique_ptr<platform::Engine> engine;
    CharacterManager* crowd = nullptr;

    // With `soundBank` the spawn sound is looked up in the sound bank's
    // database, as the game's content names it; otherwise its clip is set directly.
    explicit World(int maxRadius, bool soundBank = false) {
        root = fs::temp_directory_path() / ("crowd_bench_" + std::to_string(::getpid()));
        const fs::path r = root / "resources";
        Write(r / "Anim/idle.json",
              R"({ "type": "AnimationClip", "fields": { "length": 1, "loop": true } })");
        Write(r / "Anim/run.json",
              R"({ "type": "AnimationClip", "fields": { "length": 0.7, "loop": true } })");
        Write(r / "Anim/Member.json", R"({ "type": "AnimatorController", "fields": { "layers": [ { "states": [
            { "name": "idle", "clip": { "asset": "Anim/idle" } }, { "name": "run", "clip": { "asset": "Anim/run" } } ] } ] } })");
        Write(r / "Prefab/Member.json", MemberTemplate());
        Write(r / "Sound/Spawn.json", R"({ "type": "AudioClip", "fields": { "length": 0.2 } })");
        Write(r / "SoundBank/SFX.json",
              R"({ "type": "SoundDatabase", "fields": { "databaseName": "SFX", "sounds": [
            { "soundName": "Spawn", "clips": [ { "asset": "Sound/Spawn" } ] } ] } })");
        Write(root / "scenes/.keep", "");
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{root});
        auto& registry = engine->registry();
        platform::RegisterRenderTypes(registry);
        platform::RegisterUiTypes(registry);
        platform::RegisterAnimTypes(registry);
        platform::RegisterAudioTypes(registry);
        platform::RegisterPhysicsTypes(registry);
        Morvane::PoolSystem::RegisterPoolTypes(registry);
        Morvane::SoundSystem::RegisterSoundTypes(registry);
        Morvane::Utilities::RegisterAnimationTypes(registry);
        Game::RegisterGameTypes(registry);
        engine->LoadEmptyScene("Bench");
        platform::Random::InitState(1);
        platform::SceneObject* player = engine->CreateObject("Player");
        platform::SceneObject* crowdObject = engine->CreateObject("Crowd");
        crowdObject->transform()->SetParent(player->transform(), false);
        crowd = crowdObject->AddComponent<CharacterManager>();
        crowd->initialCharacterNumber = 1;
        crowd->maxRandomPositionRadius = maxRadius;
        crowd->characterPrefabs = {engine->resources().Load<Character>("Prefab/Member")};
        crowd->soundSpawn = Morvane::SoundSystem::SoundData("SFX", "Spawn");
        if (!soundBank)
            crowd->soundSpawn.soundBankData.audioClip =
                engine->resources().Load<platform::AudioClip>("Sound/Spawn");
        engine->RunFrame();
    }
    ~World() {
        engine.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Back to one member, the others in their pool.
    void Reset() {
        crowd->InitCharacter();
        engine->RunFrame();
    }
};

// A gate across the road every 2 units along z; each changes nothing (x1),
// so the crowd stays at 200 while every member keeps touching gates.
void RunThroughGates(benchmark::State& state, bool withGates) {
    World world(8);
    world.crowd->AddCharacters({0, 0, 0}, 199, CharacterType::Melee, 0);
    if (withGates)
        for (int i = 1; i <= 400; ++i) {
            platform::SceneObject* g = world.engine->CreateObject("Gate");
            g->transform()->set_position({0, 0, 2.0f * static_cast<float>(i)});
            auto* box = g->AddComponent<platform::BoxCollider>();
            box->isTrigger = true;
            box->size = {12, 3, 0.3f};
            auto* gate = g->AddComponent<CollectSystem::ItemDoorRedBlue>();
            gate->itemDoorCalculation = CollectSystem::ItemDoorCalculation::Multiply;
            gate->number = 1;
        }
    platform::Transform* player = world.crowd->transform()->parent();
    world.engine->RunFrame();
    for (auto _ : state) {
        // One fixed step of 0.02 s at 10 units per second.
        player->Translate({0, 0, 0.2f});
        world.engine->RunFrame(0.02f);
        if (player->position().z > 790) player->set_position({0, 0, 0});
    }
    state.counters["members"] = world.crowd->CharacterNumber();
}
void BM_CrowdRun200NoGates(benchmark::State& state) {
    RunThroughGates(state, false);
}
void BM_CrowdRun200ThroughGates(benchmark::State& state) {
    RunThroughGates(state, true);
}
BENCHMARK(BM_CrowdRun200NoGates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdRun200ThroughGates)->Unit(benchmark::kMicrosecond);

// Growth of a crowd of one to state.range(0) members.
void Grow(benchmark::State& state, int maxRadius, bool soundBank = false) {
    World world(maxRadius, soundBank);
    const int n = static_cast<int>(state.range(0));
    // Every member made once, so that the timed growth reuses pooled members.
    world.crowd->AddCharacters({0, 0, 0}, n, CharacterType::Melee, 0);
    world.Reset();
    for (auto _ : state) {
        world.crowd->AddCharacters({0, 0, 0}, n, CharacterType::Melee, 0);
        state.PauseTiming();
        world.Reset();
        state.ResumeTiming();
    }
    state.counters["per_member_us"] =
        benchmark::Counter(static_cast<double>(n - 1),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
// Growth without placement: each member goes to the pivot with no attempt.
void BM_CrowdGrowAtPivot(benchmark::State& state) {
    Grow(state, 2);
}
// Growth with placement: up to six candidates, each against every member.
void BM_CrowdGrowWithPlacement(benchmark::State& state) {
    Grow(state, 8);
}
// Growth without placement, the spawn sound looked up in the sound bank's database.
void BM_CrowdGrowAtPivotSoundBank(benchmark::State& state) {
    Grow(state, 2, true);
}
// Baseline: the same members taken from their pool and put back, nothing else.
void BM_PoolGetOutBaseline(benchmark::State& state) {
    World world(2);
    const int n = static_cast<int>(state.range(0));
    world.crowd->AddCharacters({0, 0, 0}, n, CharacterType::Melee, 0);
    world.Reset();
    auto* pool = world.crowd->GetPoolByType(CharacterType::Melee);
    std::vector<Character*> taken;
    taken.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 1; i < n; ++i) taken.push_back(pool->GetOut());
        state.PauseTiming();
        for (Character* c : taken) pool->PutIn(c);
        taken.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PoolGetOutBaseline)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdGrowAtPivot)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdGrowAtPivotSoundBank)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdGrowWithPlacement)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
