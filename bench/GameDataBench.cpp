// Reading a fighter's stats from the combat table (two-id index over 26 rows
// of two types at levels 0-12, with its missing-row check) beside a plain
// std::map keyed by (type, level), as a hand-written cache would be. Also
// counts heap allocations per read, which should be zero for both.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "bench/support/AllocationCounter.h"
#include "game/data/CharacterCombatTable.h"
#include "game/data/DataModule.h"
#include "platform/core/Engine.h"

namespace {

using CharacterSystem::CharacterType;
using DataSystem::CharacterCombatTable;

// An assets folder of its own holding a combat table of 26 rows.
std::filesystem::path WriteAssets() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "game_data_bench_assets";
    std::filesystem::create_directories(root / "resources" / "Database");
    std::ofstream out(root / "resources" / "Database" / "Character Combat Table.json");
    out << R"({"type": "CharacterCombatTable", "fields": {"m_listRow": [)";
    for (int i = 0; i < 26; ++i)
        out << (i ? "," : "") << R"({"type": ")" << (i < 13 ? "melee" : "range") << R"(", "level": )"
            << i % 13 << R"(, "health": )" << 100 * (i % 13 + 1) << "}";
    out << "]}}";
    return root;
}

std::unique_ptr<platform::Engine> MakeEngine() {
    static const std::filesystem::path assets = WriteAssets();
    platform::EngineOptions options;
    options.assetsFolder = assets;
    auto engine = std::make_unique<platform::Engine>(options);
    DataSystem::RegisterDataTypes(engine->registry());
    return engine;
}

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_op"] = benchmark::Counter(
        static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_CombatTableRead(benchmark::State& state) {
    auto engine = MakeEngine();
    CharacterCombatTable::CacheTable();
    (void)CharacterCombatTable::GetHealth(CharacterType::Melee, 0);  // index built
    int level = 0;
    const long long before = benchsupport::Allocations();
    for (auto _ : state) {
        const CharacterType type = (level & 1) ? CharacterType::Range : CharacterType::Melee;
        benchmark::DoNotOptimize(CharacterCombatTable::GetHealth(type, level % 13));
        ++level;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CombatTableRead);

// Baseline: the same values copied into a std::map at set-up.
void BM_PlainMapRead(benchmark::State& state) {
    auto engine = MakeEngine();
    std::map<std::pair<int, int>, float> health;
    for (const auto& row : *CharacterCombatTable::Rows())
        health[{static_cast<int>(CharacterSystem::CharacterTypeExtension::FromString(row->type)),
                row->level}] = row->health;
    int level = 0;
    const long long before = benchsupport::Allocations();
    for (auto _ : state) {
        const int type = level & 1;
        auto it = health.find({type, level % 13});
        benchmark::DoNotOptimize(it == health.end() ? 0.0f : it->second);
        ++level;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PlainMapRead);

}  // namespace

BENCHMARK_MAIN();
