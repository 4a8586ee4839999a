// One changed value made durable, three ways in one run, all in wall time (the
// cost is the disk's), and a flush of many changed records beside its floor:
//   - the save database's pause save: one record rebuilt, encrypted and put in
//     place by atomic replace (its previous version kept as the backup);
//   - the floor of those file steps alone on the same bytes: write a temporary
//     file, fsync it, rename it over "db.dat", fsync the folder;
//   - SQLite in WAL mode with synchronous=FULL updating one row in its own
//     transaction (a reference: a single-file journal, not the save format);
//   - the save of K changed node records and "db.dat", beside the floor of
//     the same bytes: each temporary file written and fsynced, each renamed,
//     one folder fsync, then "db.dat" the same way.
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

// K node records under "recs" (one value each) and "level" in "db.dat".
DatabasePtr OpenRecordsDatabase(const fs::path& root, int records) {
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(root.string());
    StorageServiceProvider::SetWriterThreadEnabled(false);
    DatabasePtr db = SaveGame::Login();
    for (int i = 0; i < records; ++i) db["recs"][i]["v"]->SetInt(0);
    db["level"]->SetInt(0);
    db->SaveAllChangesImmediately();
    return db;
}

void ChangeRecords(const DatabasePtr& db, int records, int value) {
    for (int i = 0; i < records; ++i) db["recs"][i]["v"]->SetInt(value);
    db["level"]->SetInt(value);
}

// Every changed record rebuilt, encrypted and put in place, "db.dat" last.
void BM_FlushRecords(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    DatabasePtr db = OpenRecordsDatabase(BenchRoot("records"), records);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeRecords(db, records, ++i);
        state.ResumeTiming();
        db->SaveAllChangesImmediately();
        if (db->HasChangesNeedWriteToStorage()) {
            state.SkipWithError("the save did not reach the disk");
            break;
        }
    }
    SaveGame::ResetForTesting();
}
BENCHMARK(BM_FlushRecords)->ArgName("records")->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Writes and fsyncs the temporary of each file; "" or an error text.
std::string WriteSyncedTemp(const std::string& temp, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("open");
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        const std::string error = Errno("write");
        ::close(fd);
        return error;
    }
    if (::fsync(fd) != 0) {
        const std::string error = Errno("fsync");
        ::close(fd);
        return error;
    }
    return ::close(fd) == 0 ? "" : Errno("close");
}

std::string SyncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Errno("open folder");
    if (::fsync(dir) != 0) {
        const std::string error = Errno("fsync folder");
        ::close(dir);
        return error;
    }
    return ::close(dir) == 0 ? "" : Errno("close folder");
}

// The floor of the same flush on the same bytes: each node record's temporary
// written and fsynced, each renamed into place, one folder fsync; then "db.dat"
// the same way with its own folder fsync.
void BM_Floor_FlushRecords(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const fs::path root = BenchRoot("recordsfloor");
    DatabasePtr db = OpenRecordsDatabase(root, records);
    ChangeRecords(db, records, 1);
    SaveGame::ResetForTesting();  // the final save writes every file once more
    const fs::path folder = root / "SaveGame" / "FileSplit" / "db.0";
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> nodes;
    for (const auto& file : platform::FileSystem::ListFiles(folder)) {
        const std::string name = fs::path(file).filename().string();
        if (name.rfind("n.", 0) != 0) continue;
        auto bytes = platform::FileSystem::ReadAllBytes(file);
        if (bytes) nodes.emplace_back(file, std::move(*bytes));
    }
    auto database = platform::FileSystem::ReadAllBytes(folder / "db.dat");
    // The records' own nodes, and "recs" which holds them.
    if (static_cast<int>(nodes.size()) != records + 1 || !database) {
        state.SkipWithError("the records were not written");
        return;
    }
    nodes.pop_back();  // "recs" itself does not change
    for (auto _ : state) {
        std::string error;
        for (const auto& [file, bytes] : nodes)
            if (error.empty()) error = WriteSyncedTemp(file + ".tmp-floor", bytes);
        for (const auto& node : nodes)
            if (error.empty() && ::rename((node.first + ".tmp-floor").c_str(), node.first.c_str()) != 0)
                error = Errno("rename");
        if (error.empty()) error = SyncFolder(folder.string());
        const std::string target = (folder / "db.dat").string();
        if (error.empty()) error = WriteSyncedTemp(target + ".tmp-floor", *database);
        if (error.empty() && ::rename((target + ".tmp-floor").c_str(), target.c_str()) != 0)
            error = Errno("rename");
        if (error.empty()) error = SyncFolder(folder.string());
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_Floor_FlushRecords)->ArgName("records")->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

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
