// One changed value made durable: the save database's pause save (one record,
// atomic replace: a file fsync and a folder fsync) beside SQLite in WAL mode
// with synchronous=FULL updating one row in its own transaction.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"

using namespace Morvane::SaveGameSystem;
namespace fs = std::filesystem;

namespace {

fs::path BenchRoot(const std::string& name) {
    fs::path root = fs::temp_directory_path() / ("sg_bench_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    struct Cleanup {
        std::vector<fs::path> roots;
        ~Cleanup() {
            for (const auto& r : roots) fs::remove_all(r);
        }
    };
    static Cleanup cleanup;  // removed again when the program ends
    cleanup.roots.push_back(root);
    return root;
}

void BM_SaveGameDurableValue(benchmark::State& state) {
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(BenchRoot("durable").string());
    StorageServiceProvider::SetWriterThreadEnabled(false);
    DatabasePtr db = SaveGame::Login();
    for (int i = 0; i < 20; ++i) db["root" + std::to_string(i)]->SetInt(i);  // a small game-like database record
    db->SaveAllChangesImmediately();
    int i = 0;
    for (auto _ : state) {
        db["level"]->SetInt(++i);
        db->SaveAllChangesImmediately();
    }
    SaveGame::ResetForTesting();
}
BENCHMARK(BM_SaveGameDurableValue)->Unit(benchmark::kMicrosecond);

void BM_Baseline_SqliteWalFull(benchmark::State& state) {
    fs::path root = BenchRoot("sqlite");
    sqlite3* db = nullptr;
    sqlite3_open((root / "save.db").string().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER);", nullptr, nullptr, nullptr);
    for (int i = 0; i < 20; ++i)
        sqlite3_exec(db, ("INSERT INTO kv VALUES('root" + std::to_string(i) + "', 0);").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO kv VALUES('level', 0);", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE kv SET v=? WHERE k='level';", -1, &update, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int(update, 1, ++i);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    fs::remove_all(root);
}
BENCHMARK(BM_Baseline_SqliteWalFull)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
