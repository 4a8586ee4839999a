// The save tree's hot paths beside the plain container a user would otherwise
// reach for: a setter with its change mark, and a two-key path read.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"

using namespace Morvane::SaveGameSystem;
namespace fs = std::filesystem;

namespace {

DatabasePtr OpenBenchDatabase() {
    static DatabasePtr db = [] {
        static fs::path root = fs::temp_directory_path() / ("sg_bench_tree_" + std::to_string(::getpid()));
        fs::remove_all(root);
        std::atexit([] { fs::remove_all(root); });
        SaveGame::SetPersistentDataPath(root.string());
        StorageServiceProvider::SetWriterThreadEnabled(false);  // marks only; nothing is written
        return SaveGame::Login();
    }();
    return db;
}

void BM_SetIntWithChangeMark(benchmark::State& state) {
    DatabasePtr db = OpenBenchDatabase();
    SGNodePtr coin = db["money"]["coin"];
    int i = 0;
    for (auto _ : state) coin->SetInt(++i);
}
BENCHMARK(BM_SetIntWithChangeMark);

// Baseline: a value stored in a map under a lock, with a dirty flag.
void BM_Baseline_LockedMapStore(benchmark::State& state) {
    std::mutex mutex;
    std::unordered_map<std::string, int> values{{"coin", 0}};
    bool dirty = false;
    int i = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(mutex);
        values.find("coin")->second = ++i;
        dirty = true;
        benchmark::DoNotOptimize(dirty);
    }
}
BENCHMARK(BM_Baseline_LockedMapStore);

void BM_PathReadGetInt(benchmark::State& state) {
    DatabasePtr db = OpenBenchDatabase();
    db["money"]["coin"]->SetInt(200);
    for (auto _ : state) benchmark::DoNotOptimize(db["money"]["coin"]->GetInt(0));
}
BENCHMARK(BM_PathReadGetInt);

// Baseline: two nested map lookups by text key.
void BM_Baseline_NestedMapRead(benchmark::State& state) {
    std::unordered_map<std::string, std::unordered_map<std::string, int>> tree;
    tree["money"]["coin"] = 200;
    for (auto _ : state) benchmark::DoNotOptimize(tree.find("money")->second.find("coin")->second);
}
BENCHMARK(BM_Baseline_NestedMapRead);

}  // namespace

BENCHMARK_MAIN();
