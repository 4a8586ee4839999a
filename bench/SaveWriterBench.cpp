// The save writer: how long the main thread waits for a record snapshot, the
// pause save of a game-shaped tree, and change-to-disk latency through the
// real writer thread, each beside a baseline.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/crypto/Aes.h"
#include "platform/io/AtomicFile.h"
#include "savegame/record/JsonWriter.h"
#include "savegame/security/SGAesEncrypt.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"

using namespace Morvane::SaveGameSystem;
namespace fs = std::filesystem;

namespace {

// A fresh folder, removed again when the program ends.
fs::path BenchRoot(const std::string& name) {
    struct Cleanup {
        std::vector<fs::path> roots;
        ~Cleanup() {
            for (const auto& r : roots) fs::remove_all(r);
        }
    };
    static Cleanup cleanup;
    fs::path root = fs::temp_directory_path() / ("sg_bench_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    cleanup.roots.push_back(root);
    return root;
}

// A fresh database whose node "holder" has `children` Int children.
DatabasePtr DatabaseWithHolder(const std::string& name, std::int64_t children) {
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(BenchRoot(name).string());
    StorageServiceProvider::SetWriterThreadEnabled(false);
    DatabasePtr db = SaveGame::Login();
    SGNodePtr holder = db["holder"];
    for (std::int64_t i = 0; i < children; ++i) holder[i]->SetInt(static_cast<int>(i));
    return db;
}

// What the writer does with the database lock held: a flat copy of the
// record's children (key, kind, id, value), in map order.
// The JSON, its text, the encryption and the file write come after release.
void BM_SnapshotLockHold(benchmark::State& state) {
    DatabasePtr db = DatabaseWithHolder("snap", state.range(0));
    SGNodePtr holder = db["holder"];
    for (auto _ : state) {
        std::optional<RecordSnapshot> snapshot;
        const auto start = std::chrono::steady_clock::now();
        {
            std::lock_guard<std::recursive_mutex> lock(db->Mutex());
            snapshot.emplace(holder->TakeRecordSnapshot());
        }
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(snapshot);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SaveGame::ResetForTesting();
}
// Manual time: the wall time from taking the lock to releasing it, nothing else.
BENCHMARK(BM_SnapshotLockHold)
    ->Arg(10)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The hold before the flat copy: the whole record's JSON built under the lock.
void BM_FullRecordBuildUnderLock(benchmark::State& state) {
    DatabasePtr db = DatabaseWithHolder("full", state.range(0));
    SGNodePtr holder = db["holder"];
    for (auto _ : state) {
        std::lock_guard<std::recursive_mutex> lock(db->Mutex());
        benchmark::DoNotOptimize(holder->ToJsonNode());
    }
    SaveGame::ResetForTesting();
}
BENCHMARK(BM_FullRecordBuildUnderLock)->Arg(10000)->Unit(benchmark::kMicrosecond);

// After release: the snapshot made into the record's JSON (sorted back into
// insertion order). Not on the main thread's path.
void BM_SnapshotBuildAfterRelease(benchmark::State& state) {
    DatabasePtr db = DatabaseWithHolder("build", state.range(0));
    SGNodePtr holder = db["holder"];
    for (auto _ : state) {
        state.PauseTiming();
        RecordSnapshot snapshot = holder->TakeRecordSnapshot();
        state.ResumeTiming();
        benchmark::DoNotOptimize(std::move(snapshot).Build());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SaveGame::ResetForTesting();
}
BENCHMARK(BM_SnapshotBuildAfterRelease)->Arg(10)->Arg(10000);

// Baseline: building the same object with nlohmann-json.
void BM_Baseline_NlohmannBuild(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json childs = nlohmann::json::object();
        for (int i = 0; i < state.range(0); ++i) childs[std::to_string(i)] = {{"nType", 20}, {"val", i}};
        nlohmann::json record = {{"cSeq", -1}, {"childs", std::move(childs)}};
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Baseline_NlohmannBuild)->Arg(10)->Arg(10000);

// About 15 roots, 100 object nodes and 2,000 values, every record changed.
void FillGameTree(const DatabasePtr& db, int stamp) {
    int values = 0;
    for (int r = 0; r < 15; ++r) {
        SGNodePtr root = db["root" + std::to_string(r)];
        for (int o = 0; o < 6 + (r < 10 ? 1 : 0); ++o) {
            SGNodePtr object = root["obj" + std::to_string(o)];
            for (int v = 0; v < 20 && values < 2000; ++v, ++values)
                object["v" + std::to_string(v)]->SetInt(stamp + v);
        }
    }
}

void BM_PauseSaveGameTree(benchmark::State& state) {
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(BenchRoot("pause").string());
    StorageServiceProvider::SetWriterThreadEnabled(false);
    DatabasePtr db = SaveGame::Login();
    int stamp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillGameTree(db, ++stamp);
        state.ResumeTiming();
        db->SaveAllChangesImmediately();
        if (db->HasChangesNeedWriteToStorage()) {
            state.SkipWithError("the save did not reach the disk");
            break;
        }
    }
    SaveGame::ResetForTesting();
}
// Durable writes: wall time, since the cost is the disk's.
BENCHMARK(BM_PauseSaveGameTree)->UseRealTime()->Unit(benchmark::kMillisecond);

// Baseline: the whole tree as one nlohmann-json document, encrypted with a raw
// OpenSSL call and written as one file by the same atomic replace.
void BM_Baseline_OneFileNlohmannOpenSsl(benchmark::State& state) {
    fs::path root = BenchRoot("pause_base");
    fs::create_directories(root);
    std::vector<std::uint8_t> key(32, 7), iv(16, 3);
    int stamp = 0;
    for (auto _ : state) {
        ++stamp;
        nlohmann::ordered_json doc;
        int values = 0;
        for (int r = 0; r < 15; ++r)
            for (int o = 0; o < 6 + (r < 10 ? 1 : 0); ++o)
                for (int v = 0; v < 20 && values < 2000; ++v, ++values)
                    doc["root" + std::to_string(r)]["obj" + std::to_string(o)]["v" + std::to_string(v)] =
                        stamp + v;
        std::string text = doc.dump();
        auto cipher = platform::Aes256CbcEncrypt(
            key, iv, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        std::string error;
        if (!platform::AtomicReplace(root / "save.dat", cipher, {.keepBackup = true}, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    fs::remove_all(root);
}
BENCHMARK(BM_Baseline_OneFileNlohmannOpenSsl)->UseRealTime()->Unit(benchmark::kMillisecond);

// From a change on the main thread to the end of the writer's flush: about 40 ms by design.
void BM_ChangeToDiskLatency(benchmark::State& state) {
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(BenchRoot("latency").string());
    StorageServiceProvider::SetWriterThreadEnabled(true);
    DatabasePtr db = SaveGame::Login();
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        db["money"]["coin"]->SetInt(++i);
        while (db->HasChangesNeedWriteToStorage())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // let the writer settle between samples
    }
    SaveGame::ResetForTesting();
}
BENCHMARK(BM_ChangeToDiskLatency)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// During a burst (one change every 5 ms) the longest wait of a change for the disk: at most about 120 ms.
void BM_BurstChangeToDiskLatency(benchmark::State& state) {
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(BenchRoot("burst").string());
    StorageServiceProvider::SetWriterThreadEnabled(true);
    DatabasePtr db = SaveGame::Login();
    auto path = fs::path(SaveGame::persistentDataPath()) / "SaveGame/FileSplit/db.0/db.dat";
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto firstWrite = fs::exists(path) ? fs::last_write_time(path) : fs::file_time_type::min();
        db["first"]->SetInt(++i);  // the change whose wait is measured
        for (;;) {
            db["burst"]->SetInt(++i);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (fs::exists(path) && fs::last_write_time(path) != firstWrite) break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    SaveGame::ResetForTesting();
}
BENCHMARK(BM_BurstChangeToDiskLatency)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
