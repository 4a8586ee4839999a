// One changed value made durable, three ways in one run, all in wall time (the
// cost is the disk's):
//   - the save database's pause save: one record rebuilt, encrypted and put in
//     place by atomic replace (its previous version kept as the backup);
//   - the floor of those file steps alone on the same bytes: write a temporary
//     file, fsync it, rename it over "db.dat", fsync the folder;
//   - SQLite in WAL mode with synchronous=FULL updating one row in its own
//     transaction (a reference: a single-file journal, not the save format).
// Every system call's result is checked; a failure ends the case with an error.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/FileSystem.h"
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

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// A small game-like database: 20 top-level values, then "level" changed per iteration.
DatabasePtr OpenBenchDatabase(const fs::path& root) {
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(root.string());
    StorageServiceProvider::SetWriterThreadEnabled(false);
    DatabasePtr db = SaveGame::Login();
    for (int i = 0; i < 20; ++i) db["root" + std::to_string(i)]->SetInt(i);
    db["level"]->SetInt(0);
    db->SaveAllChangesImmediately();
    return db;
}

void BM_SaveGameDurableValue(benchmark::State& state) {
    const fs::path root = BenchRoot("durable");
    DatabasePtr db = OpenBenchDatabase(root);
    int i = 0;
    for (auto _ : state) {
        db["level"]->SetInt(++i);
        db->SaveAllChangesImmediately();
        if (db->HasChangesNeedWriteToStorage()) {
            state.SkipWithError("the save did not reach the disk");
            break;
        }
    }
    SaveGame::ResetForTesting();
}
BENCHMARK(BM_SaveGameDurableValue)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The format's own file steps, bare: write a temporary file, fsync it, rename
// it over the target, fsync the folder. An error text, or "" on success.
std::string BareAtomicReplace(const std::string& folder, const std::string& target,
                              const std::vector<std::uint8_t>& bytes) {
    const std::string temp = target + ".tmp-bench";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("open");
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written != static_cast<ssize_t>(bytes.size())) {
        const std::string error = Errno("write");
        ::close(fd);
        return error;
    }
    if (::fsync(fd) != 0) {
        const std::string error = Errno("fsync");
        ::close(fd);
        return error;
    }
    if (::close(fd) != 0) return Errno("close");
    if (::rename(temp.c_str(), target.c_str()) != 0) return Errno("rename");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Errno("open folder");
    if (::fsync(dir) != 0) {
        const std::string error = Errno("fsync folder");
        ::close(dir);
        return error;
    }
    if (::close(dir) != 0) return Errno("close folder");
    return "";
}

// The floor on the bytes of the same "db.dat", in the database's folder.
void BM_Baseline_BareAtomicReplace(benchmark::State& state) {
    const fs::path root = BenchRoot("bare");
    DatabasePtr db = OpenBenchDatabase(root);
    const fs::path folder = root / "SaveGame" / "FileSplit" / "db.0";
    auto bytes = platform::FileSystem::ReadAllBytes(folder / "db.dat");
    SaveGame::ResetForTesting();
    if (!bytes || bytes->empty()) {
        state.SkipWithError("no db.dat to copy");
        return;
    }
    for (auto _ : state) {
        const std::string error = BareAtomicReplace(folder.string(), (folder / "db.dat").string(), *bytes);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_Baseline_BareAtomicReplace)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The two above paired in each iteration, so that both meet the same state of a
// shared, busy disk: counters give each one's mean wall time and their ratio.
void BM_PairedSaveOverFloor(benchmark::State& state) {
    const fs::path root = BenchRoot("paired");
    DatabasePtr db = OpenBenchDatabase(root);
    const fs::path folder = root / "SaveGame" / "FileSplit" / "db.0";
    auto bytes = platform::FileSystem::ReadAllBytes(folder / "db.dat");
    if (!bytes || bytes->empty()) {
        state.SkipWithError("no db.dat to copy");
        return;
    }
    const std::string floorFile = (folder / "floor.dat").string();
    double saveSeconds = 0, floorSeconds = 0;
    int i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        db["level"]->SetInt(++i);
        db->SaveAllChangesImmediately();
        auto t1 = std::chrono::steady_clock::now();
        const std::string error = BareAtomicReplace(folder.string(), floorFile, *bytes);
        auto t2 = std::chrono::steady_clock::now();
        if (!error.empty() || db->HasChangesNeedWriteToStorage()) {
            state.SkipWithError(error.empty() ? "the save did not reach the disk" : error.c_str());
            break;
        }
        saveSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_us"] = saveSeconds / n * 1e6;
    state.counters["floor_us"] = floorSeconds / n * 1e6;
    state.counters["ratio"] = floorSeconds > 0 ? saveSeconds / floorSeconds : 0;
    SaveGame::ResetForTesting();
}
BENCHMARK(BM_PairedSaveOverFloor)->UseRealTime()->Unit(benchmark::kMicrosecond);

bool Exec(benchmark::State& state, sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    state.SkipWithError((std::string(sql) + ": " + (message ? message : "?")).c_str());
    sqlite3_free(message);
    return false;
}

void BM_Reference_SqliteWalFull(benchmark::State& state) {
    fs::path root = BenchRoot("sqlite");
    sqlite3* db = nullptr;
    if (sqlite3_open((root / "save.db").string().c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("sqlite3_open failed");
        sqlite3_close(db);
        return;
    }
    bool ready = Exec(state, db, "PRAGMA journal_mode=WAL;") && Exec(state, db, "PRAGMA synchronous=FULL;") &&
                 Exec(state, db, "CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER);");
    for (int i = 0; ready && i < 20; ++i)
        ready = Exec(state, db, ("INSERT INTO kv VALUES('root" + std::to_string(i) + "', 0);").c_str());
    ready = ready && Exec(state, db, "INSERT INTO kv VALUES('level', 0);");
    sqlite3_stmt* update = nullptr;
    if (ready &&
        sqlite3_prepare_v2(db, "UPDATE kv SET v=? WHERE k='level';", -1, &update, nullptr) != SQLITE_OK) {
        state.SkipWithError("sqlite3_prepare_v2 failed");
        ready = false;
    }
    int i = 0;
    for (auto _ : state) {
        if (!ready) break;
        if (sqlite3_bind_int(update, 1, ++i) != SQLITE_OK || sqlite3_step(update) != SQLITE_DONE ||
            sqlite3_reset(update) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}
BENCHMARK(BM_Reference_SqliteWalFull)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
