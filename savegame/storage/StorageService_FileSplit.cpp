#include "savegame/storage/StorageService_FileSplit.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileSystem.h"
#include "savegame/record/JsonReader.h"
#include "savegame/record/JsonWriter.h"
#include "savegame/record/RecordNumbers.h"
#include "savegame/record/SGConstant.h"
#include "savegame/storage/StorageFolder.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace Morvane::SaveGameSystem {

namespace fs = std::filesystem;
using platform::Log;
using Security::SGAesEncrypt;

namespace {

using StorageFolder::FillFormat;
using StorageFolder::ReadBytes;

// "n.<id>.dat" gives the id; anything else 0.
std::int64_t NodeFileId(const std::string& name) {
    if (name.size() < 7 || name.compare(0, 2, "n.") != 0 || name.compare(name.size() - 4, 4, ".dat") != 0) return 0;
    auto id = RecordNumbers::ParseIntegerText(std::string_view(name).substr(2, name.size() - 6));
    return id.value_or(0);
}

bool IsRecordFileName(const std::string& name) {
    return name == "db.dat" || name == "db.dat.bak" || NodeFileId(name) > 0;
}

}  // namespace

StorageService_FileSplit::StorageService_FileSplit(bool startWriterThread) : m_startWriterThread(startWriterThread) {}

StorageService_FileSplit::~StorageService_FileSplit() { StopAndJoinWriter(); }

std::string StorageService_FileSplit::GetFilePath_Node(std::int64_t nodeId) const {
    return (fs::path(m_rootFolderPath) / FillFormat(nodeFileNameFormat, std::to_string(nodeId))).string();
}

// ---- open ----

void StorageService_FileSplit::OpenService(Database& database) {
    std::lock_guard<std::recursive_mutex> lock(database.Mutex());
    m_database = &database;
    m_databaseWeak = database.weak_from_this();
    if (!SaveGame::IsValidDatabaseId(database.DatabaseId()))
        throw std::invalid_argument("Database id cannot name a folder: " + database.DatabaseId());
    fs::path root = fs::path(SaveGame::persistentDataPath()) / FillFormat(rootFolderPathFormat, database.DatabaseId());
    m_rootFolderPath = root.string();
    m_filePathDatabase = (root / dbFileName).string();
    m_filePathDatabasePass = (root / dbPassFileName).string();
    std::string error;
    if (!platform::FileSystem::CreateDirectories(root, &error)) throw std::runtime_error(error);

    StorageFolder::RemoveInterruptedWrites(root);

    PreparePassword(database);

    StartThreadUpdateToDisk();
    m_disposables.push_back(LifecycleHooks::SubscribePause([this](bool pause) { OnApplicationPause(pause); }));
    m_disposables.push_back(LifecycleHooks::SubscribeQuit([this] { OnApplicationQuit(); }));
}

void StorageService_FileSplit::PreparePassword(Database& database) {
    m_dbPassBytes = StorageFolder::PrepareDatabasePassword(m_rootFolderPath, m_filePathDatabasePass,
                                                           database.DatabaseId(), IsRecordFileName);
}

// ---- writer ----

void StorageService_FileSplit::StartThreadUpdateToDisk() {
    m_continueThreadUpdateToDisk.store(true);
    if (!m_startWriterThread) return;
    if (m_taskUpdateToDisk.joinable()) {
        if (!m_taskFinished.load()) return;  // still running: it keeps going with the flag set
        if (m_taskUpdateToDisk.get_id() == std::this_thread::get_id()) return;
        m_taskUpdateToDisk.join();
    }
    m_taskFinished.store(false);
    m_taskFaulted.store(false);
    m_taskUpdateToDisk = std::thread([this] { WriterMain(); });
}

void StorageService_FileSplit::StopThreadUpdateToDisk() {
    m_continueThreadUpdateToDisk.store(false);
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_wake.notify_all();
}

void StorageService_FileSplit::StopAndJoinWriter() {
    StopThreadUpdateToDisk();
    if (m_taskUpdateToDisk.joinable() && m_taskUpdateToDisk.get_id() != std::this_thread::get_id())
        m_taskUpdateToDisk.join();
}

void StorageService_FileSplit::WriterMain() {
    try {
        ThreadUpdateToDisk();
        m_taskFinished.store(true);
        return;
    } catch (...) {
        m_taskException = std::current_exception();
        m_taskFaulted.store(true);
        m_taskFinished.store(true);
    }
    // The continuation of a faulted writer: report and restart on the main thread.
    if (m_closeStarted.load()) return;
    std::exception_ptr error = m_taskException;
    LifecycleHooks::RunOnMainThread([error] {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("Unknown error of the save writer");
        }
    });
    std::weak_ptr<Database> weak = m_databaseWeak;
    LifecycleHooks::RunOnMainThread([weak] {
        auto database = weak.lock();
        if (!database || database->IsDatabaseClosed()) return;
        auto* storage = dynamic_cast<StorageService_FileSplit*>(&database->GetStorageService());
        if (!storage || storage->m_closeStarted.load()) return;
        Log::Info("Thread Update To Disk error -> restart...");
        storage->RestartAfterFault();
        Log::Info("Thread Update To Disk restart success");
    });
}

void StorageService_FileSplit::RestartAfterFault() { StartThreadUpdateToDisk(); }

void StorageService_FileSplit::ThreadUpdateToDisk() {
    if (!m_continueThreadUpdateToDisk.load()) return;
    std::uint64_t t = m_currentMillisecond.load();
    bool keepGoing = true;
    do {
        WriterCycleAt(t);
        {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(checkPerMillisecond),
                            [this] { return !m_continueThreadUpdateToDisk.load(); });
        }
        keepGoing = m_continueThreadUpdateToDisk.load();
        m_currentMillisecond.store(m_currentMillisecond.load() + checkPerMillisecond);
        t = m_currentMillisecond.load();
    } while (keepGoing);
}

void StorageService_FileSplit::RunWriterCycle() {
    WriterCycleAt(m_currentMillisecond.load());
    m_currentMillisecond.store(m_currentMillisecond.load() + checkPerMillisecond);
}

void StorageService_FileSplit::WriterCycleAt(std::uint64_t t) {
    if (m_injectFault.exchange(false)) throw std::runtime_error("Injected fault of the save writer");
    if (t - m_lastTimeSetChanges.load() > checkPerMillisecond ||
        t - m_lastTimeUpdateAllChangesToDisk.load() > maxMillisecondIgnoreSave) {
        std::lock_guard<std::mutex> flush(m_flushMutex);
        m_isUpdatingAllChangesToDisk.store(true);
        UpdateDatabaseToDisk();
        UpdateNodeToDisk();
        m_isUpdatingAllChangesToDisk.store(false);
        m_lastTimeUpdateAllChangesToDisk.store(m_currentMillisecond.load());
    }
}

// ---- flush ----

void StorageService_FileSplit::SaveAllChangesImmediately() {
    std::lock_guard<std::mutex> flush(m_flushMutex);
    UpdateDatabaseToDisk();
    UpdateNodeToDisk();
}

void StorageService_FileSplit::ReportWriteFailure(const std::string& key, const std::string& text) {
    // Retried every cycle; logged once until it succeeds again.
    if (m_failingWrites.insert(key).second) Log::Error("Save write failed, will retry: " + text);
}

void StorageService_FileSplit::ReportWriteSuccess(const std::string& key) { m_failingWrites.erase(key); }

void StorageService_FileSplit::UpdateDatabaseToDisk() {
    if (!m_database) return;
    std::optional<JsonValue> record;
    {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        if (!m_databaseChanged) return;
        try {
            record = m_database->ToJsonNode();
        } catch (const std::exception& e) {
            ReportWriteFailure("build:" + m_filePathDatabase, std::string("building the database record: ") + e.what());
            return;  // the mark stays: the next cycle tries again
        }
        m_databaseChanged = false;
        if (!record) return;
        ++m_inFlight;
    }
    bool written = false;
    try {
        written = File_WriteAllText(m_filePathDatabase, JsonWriter::Write(*record), true);
        if (written) ReportWriteSuccess("build:" + m_filePathDatabase);
    } catch (const std::exception& e) {
        ReportWriteFailure(m_filePathDatabase, e.what());
    }
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    --m_inFlight;
    if (!written) m_databaseChanged = true;
}

void StorageService_FileSplit::UpdateNodeToDisk() {
    if (!m_database) return;
    struct Pending {
        std::shared_ptr<SGNode> node;
        std::int64_t id;
        std::optional<JsonValue> record;  // nullopt: the file is to be deleted
    };
    std::vector<Pending> pending;
    {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        if (m_hashSetNodeChanged.empty()) return;
        std::vector<std::shared_ptr<SGNode>> keep;
        for (const auto& node : m_hashSetNodeChanged) {
            if (node->IsDeleted()) {
                pending.push_back({node, node->NodeId(), std::nullopt});
                continue;
            }
            try {
                auto record = node->ToJsonNode();
                if (record) pending.push_back({node, node->NodeId(), std::move(record)});
                ReportWriteSuccess("build:" + std::to_string(node->NodeId()));
            } catch (const std::exception& e) {
                ReportWriteFailure("build:" + std::to_string(node->NodeId()),
                                   "building the record of node " + std::to_string(node->NodeId()) + ": " + e.what());
                keep.push_back(node);
            }
        }
        m_hashSetNodeChanged.clear();
        for (auto& node : keep) m_hashSetNodeChanged.insert(node);
        m_inFlight += static_cast<int>(pending.size());
    }
    // Each file is replaced on its own, so their order does not matter; many
    // files are written by a few threads at once, letting the file system
    // commit their syncs together instead of one after another.
    std::vector<char> ok(pending.size(), 0);
    std::mutex reportMutex;  // the failure log set is shared by the writing threads
    auto writeOne = [&](std::size_t i) {
        Pending& p = pending[i];
        const std::string path = GetFilePath_Node(p.id);
        std::string error;
        bool done = false;
        if (p.record) {
            try {
                Security::Bytes bytes = SGAesEncrypt::EncryptStringToBytes(JsonWriter::Write(*p.record), m_dbPassBytes);
                done = platform::AtomicReplace(path, bytes, {}, &error);
            } catch (const std::exception& e) {
                error = e.what();
            }
        } else {
            done = !platform::FileSystem::FileExists(path) || platform::FileSystem::DeleteFile(path, &error);
        }
        std::lock_guard<std::mutex> lock(reportMutex);
        if (done) ReportWriteSuccess(path);
        else ReportWriteFailure(path, error);
        ok[i] = done ? 1 : 0;
    };
    constexpr std::size_t kParallelFrom = 8;
    constexpr std::size_t kThreads = 8;
    if (pending.size() < kParallelFrom) {
        for (std::size_t i = 0; i < pending.size(); ++i) writeOne(i);
    } else {
        std::atomic<std::size_t> next{0};
        auto worker = [&] {
            for (std::size_t i = next.fetch_add(1); i < pending.size(); i = next.fetch_add(1)) writeOne(i);
        };
        std::vector<std::thread> threads;
        for (std::size_t t = 1; t < kThreads; ++t) threads.emplace_back(worker);
        worker();
        for (auto& t : threads) t.join();
    }
    std::vector<std::shared_ptr<SGNode>> failed;
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (!ok[i]) failed.push_back(pending[i].node);
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    m_inFlight -= static_cast<int>(pending.size());
    for (auto& node : failed) m_hashSetNodeChanged.insert(node);
}

bool StorageService_FileSplit::File_WriteAllText(const std::string& path, const std::string& text, bool keepBackup) {
    Security::Bytes bytes = SGAesEncrypt::EncryptStringToBytes(text, m_dbPassBytes);
    std::string error;
    if (!platform::AtomicReplace(path, bytes, {.keepBackup = keepBackup}, &error)) {
        ReportWriteFailure(path, error);
        return false;
    }
    ReportWriteSuccess(path);
    return true;
}

// ---- marks ----

void StorageService_FileSplit::SetDatabaseChanged(Database& database) {
    std::lock_guard<std::recursive_mutex> lock(database.Mutex());
    m_databaseChanged = true;
    m_lastTimeSetChanges.store(m_currentMillisecond.load());
}

void StorageService_FileSplit::SetNodeChanged(SGNode& node) {
    if (!m_database) throw std::logic_error("The storage is not open");
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    if (!node.HasNodeId()) throw std::runtime_error("Không thể set changed cho node không có nodeId");
    m_hashSetNodeChanged.insert(node.shared_from_this());
    m_lastTimeSetChanges.store(m_currentMillisecond.load());
}

bool StorageService_FileSplit::HasChangesNeedWriteToStorage() {
    if (!m_database) return false;
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    return m_databaseChanged || !m_hashSetNodeChanged.empty() || m_inFlight > 0;
}

// ---- loads ----

std::optional<JsonValue> StorageService_FileSplit::DecodeRecord(const std::vector<std::uint8_t>& bytes,
                                                                std::string& error) const {
    try {
        Security::Bytes plain = SGAesEncrypt::DecryptBytes(bytes, m_dbPassBytes);
        return JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

void StorageService_FileSplit::KeepAside(const std::string& path) { StorageFolder::KeepAside(path); }

std::optional<JsonValue> StorageService_FileSplit::LoadRecordFile(const std::string& path, bool hasBackup,
                                                                  bool* fromBackup) {
    std::string error;
    if (fromBackup) *fromBackup = false;
    const std::string backupPath = platform::BackupPath(path).string();
    auto tryBackup = [&]() -> std::optional<JsonValue> {
        if (!hasBackup) return std::nullopt;
        std::string backupError;
        auto bytes = ReadBytes(backupPath, backupError);
        if (!bytes || bytes->empty()) return std::nullopt;
        if (auto record = DecodeRecord(*bytes, backupError)) {
            Log::Warning("Save file read from its backup: " + backupPath);
            if (fromBackup) *fromBackup = true;
            return record;
        }
        Log::Exception(backupPath + ": " + backupError);
        KeepAside(backupPath);
        return std::nullopt;
    };

    auto bytes = ReadBytes(path, error);
    if (!bytes) {
        if (platform::FileSystem::FileExists(path)) Log::Exception(path + ": " + error);
        return tryBackup();
    }
    if (bytes->empty()) {
        // An empty file is an empty record, unless a backup holds a version.
        if (auto record = tryBackup()) return record;
        return std::nullopt;
    }
    if (auto record = DecodeRecord(*bytes, error)) return record;
    Log::Exception(path + ": " + error);
    KeepAside(path);
    return tryBackup();
}

std::optional<JsonValue> StorageService_FileSplit::LoadDatabaseDataJson(Database& database) {
    std::lock_guard<std::recursive_mutex> lock(database.Mutex());
    const bool mainExists = platform::FileSystem::FileExists(m_filePathDatabase);
    const bool backupExists = platform::FileSystem::FileExists(platform::BackupPath(m_filePathDatabase));
    if (!mainExists && !backupExists) return std::nullopt;
    bool fromBackup = false;
    auto record = LoadRecordFile(m_filePathDatabase, true, &fromBackup);
    if (record && fromBackup && record->IsObject()) {
        // Read from the backup: node files written after it may carry higher ids,
        // which the sequence must cover so they stay readable and are never reused.
        std::int64_t maxId = 0;
        for (const auto& file : platform::FileSystem::ListFiles(m_rootFolderPath))
            maxId = std::max(maxId, NodeFileId(fs::path(file).filename().string()));
        JsonValue patched = JsonValue::MakeObject();
        bool seen = false;
        for (const auto& [name, value] : record->Members()) {
            if (name == KeyDefine::nodeIdSequence) {
                seen = true;
                patched.Add(name, JsonValue::MakeInteger(std::max(RecordNumbers::ReadAsInt64(value), maxId)));
            } else {
                patched.Add(name, value);
            }
        }
        if (!seen && maxId > SGConstant::defaultNodeIdSeq)
            patched.Add(std::string(KeyDefine::nodeIdSequence), JsonValue::MakeInteger(maxId));
        return patched;
    }
    return record;
}

std::optional<JsonValue> StorageService_FileSplit::LoadNodeDataJson(SGNode& node) {
    if (!node.HasNodeId()) throw std::runtime_error("Không thể load dataJson cho node không có nodeId");
    std::int64_t id = node.NodeId();
    if (m_database) {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        return LoadNodeDataJsonNoLock(id);
    }
    return LoadNodeDataJsonNoLock(id);
}

std::optional<JsonValue> StorageService_FileSplit::LoadNodeDataJsonNoLock(std::int64_t nodeId) {
    const std::string path = GetFilePath_Node(nodeId);
    if (!platform::FileSystem::FileExists(path)) return std::nullopt;
    return LoadRecordFile(path, false);
}

// ---- lifecycle ----

void StorageService_FileSplit::OnApplicationPause(bool pause) {
    if (pause) SaveAllChangesImmediately();
}

void StorageService_FileSplit::OnApplicationQuit() {
    // Quit writes every change too: the process may end before the writer's next cycle.
    SaveAllChangesImmediately();
}

void StorageService_FileSplit::CloseService() {
    if (!m_database) {
        StopAndJoinWriter();
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        if (m_isServiceClosed) return;
        m_isServiceClosed = true;
    }
    m_closeStarted.store(true);
    m_disposables.clear();
    // The writer is stopped and joined first, so no flush can follow the final one.
    StopAndJoinWriter();
    {
        std::lock_guard<std::mutex> flush(m_flushMutex);
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        UpdateDatabaseToDisk();
        UpdateNodeToDisk();
    }
    if (m_taskFaulted.load() && m_taskException) {
        try {
            std::rethrow_exception(m_taskException);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
        }
    }
}

}  // namespace Morvane::SaveGameSystem
