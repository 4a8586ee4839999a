/*
 * Holds what file-backed storages share: opening and locking the folder, collecting change marks,
 * deciding when to flush, and closing. SetDatabaseChanged and SetNodeChanged record what changed
 * and at which writer tick; WriterCycleAt compares those ticks with the timing limits and calls
 * FlushLocked, which pause, quit, close and explicit saves also reach. Flushes run under
 * m_flushMutex, while marks are made under the database's mutex. OpenFolder must come before node
 * marks, and CloseService ends the subscriptions and the writer before its final flush.
 */
#include "savegame/storage/StorageService_FileBase.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "savegame/storage/StorageFolder.h"

namespace Morvane::SaveGameSystem {

namespace fs = std::filesystem;
using platform::Log;

StorageService_FileBase::StorageService_FileBase(StorageLocation location, WriterTiming timing,
                                                 bool startWriterThread)
    : m_location(std::move(location)),
      m_timing(timing),
      m_writer(timing.cycle, startWriterThread, [this](std::uint64_t tick) { WriterCycleAt(tick); }) {}

StorageService_FileBase::~StorageService_FileBase() {
    // The writer's step captures this, so its thread must be joined before the members it uses are
    // destroyed.
    m_writer.Close();
}

// ---- open ----

void StorageService_FileBase::OpenFolder(
    StoredDatabase& database, const char* folderFormat,
    const std::function<bool(const std::string& fileName)>& isRecordFile) {
    m_database = &database;
    // The id becomes part of a path just below, so it is checked before anything is created.
    // Without a check function any id is accepted.
    if (m_location.isValidDatabaseId && !m_location.isValidDatabaseId(database.DatabaseId()))
        throw std::invalid_argument("Database id cannot name a folder: " + database.DatabaseId());
    fs::path root = fs::path(m_location.persistentDataPath) /
                    StorageFolder::FillFormat(folderFormat, database.DatabaseId());
    m_rootFolderPath = root.string();
    m_filePathDatabase = (root / dbFileName).string();
    m_filePathDatabasePass = (root / dbPassFileName).string();
    std::string error;
    if (!platform::FileSystem::CreateDirectories(root, &error)) throw std::runtime_error(error);

    // One writer per folder: a second one would write records beside the
    // first's, even under another password. The lock lies beside the folder,
    // so that it still covers the fresh folder when the old one is moved aside.
    bool busy = false;
    if (!m_folderLock.TryLock(StorageFolder::LockPath(root), &error, &busy)) {
        if (busy)
            throw std::runtime_error("The save folder is in use by another process: " + m_rootFolderPath);
        throw std::runtime_error(error);
    }
    // Runs only once the lock is held: before that, a temporary could belong to a write still
    // under way in another process.
    StorageFolder::RemoveInterruptedWrites(root);
    // A save file's name taken by a folder (or anything else) could never be
    // written: every later save would stay pending for good.
    const std::string blocked = StorageFolder::FindBlockedSaveFile(root, [&](const std::string& name) {
        // The password's ".bak" is included because the password is stored together with that
        // backup.
        return isRecordFile(name) || name == dbPassFileName || name == std::string(dbPassFileName) + ".bak";
    });
    if (!blocked.empty())
        throw std::runtime_error("A save file's name is taken by something that is not a file: " + blocked);
    m_dbPassBytes = StorageFolder::PrepareDatabasePassword(
        root, m_filePathDatabasePass, database.DatabaseId(), isRecordFile,
        [this](const Security::Bytes& first, const Security::Bytes& second) {
            return RecordsWrittenUnder(first, second);
        },
        m_passwordSetAside);
}

int StorageService_FileBase::RecordsWrittenUnder(const Security::Bytes&, const Security::Bytes&) {
    // Names neither key, so when the password file and its backup differ, the main file's password
    // serves.
    return -1;
}

void StorageService_FileBase::AfterOpenService() {
    // The handlers capture this, so CloseService clears them before it shuts the storage down.
    m_disposables.push_back(
        LifecycleHooks::SubscribePause([this](bool pause) { OnApplicationPause(pause); }));
    m_disposables.push_back(LifecycleHooks::SubscribeQuit([this] { OnApplicationQuit(); }));
}

// ---- writer ----

void StorageService_FileBase::WriterCycleAt(std::uint64_t t) {
    // The writer's tick moves on only after this step, so no stored mark lies ahead of t and the
    // unsigned differences cannot wrap.
    const std::uint64_t sinceChange = t - m_lastTimeSetChanges.load();
    const std::uint64_t sinceFlush = t - m_lastTimeUpdateAllChangesToDisk.load();
    // With a cycle of 100, quietTicks 500 and the last change at 1000, tick 1500 is not yet quiet
    // and 1600 is. It stays true while nothing changes, so FlushLocked is then called every cycle.
    const bool quiet = sinceChange > m_timing.quietTicks;
    // Bounds the wait when steady changes keep the storage from ever being quiet. With a cycle of
    // 100, maxTicks 3000 and the last flush at 0, the inclusive form flushes at 3000, the other at
    // 3100.
    const bool overdue =
        m_timing.maxTicksInclusive ? sinceFlush >= m_timing.maxTicks : sinceFlush > m_timing.maxTicks;
    if (!m_folderTidied) {
        // Repeated each cycle until TidyFolder returns true. This lock ends with the block, as the
        // flush below takes the same non-recursive mutex.
        std::lock_guard<std::mutex> flush(m_flushMutex);
        m_folderTidied = TidyFolder();
    }
    if (quiet || overdue) {
        std::lock_guard<std::mutex> flush(m_flushMutex);
        // The destructor clears the flag even when FlushLocked throws; otherwise the storage would
        // seem to be flushing for good.
        struct Running {
            std::atomic<bool>& flag;
            explicit Running(std::atomic<bool>& f) : flag(f) { flag.store(true); }
            ~Running() { flag.store(false); }
        } running(m_isUpdatingAllChangesToDisk);
        FlushLocked();
        // Set only after the flush has returned, so one that throws does not postpone the next
        // overdue flush.
        m_lastTimeUpdateAllChangesToDisk.store(m_writer.CurrentTick());
    }
}

// ---- flush ----

void StorageService_FileBase::SaveAllChangesImmediately() {
    // Waits for a flush in progress, then writes what is still pending. The writer's last flush
    // time is left alone, so its overdue count runs on.
    std::lock_guard<std::mutex> flush(m_flushMutex);
    FlushLocked();
}

void StorageService_FileBase::ReportWriteFailure(const std::string& key, const std::string& text) {
    // insert reports true only for a key not yet in the set, so a write that fails every cycle is
    // logged once until it succeeds.
    if (m_failingWrites.insert(key).second) Log::Error("Save write failed, will retry: " + text);
}

void StorageService_FileBase::ReportWriteSuccess(const std::string& key) {
    // Forgetting the key lets a later failure of the same write be logged again.
    m_failingWrites.erase(key);
}

// ---- marks ----

void StorageService_FileBase::SetDatabaseChanged(StoredDatabase& database) {
    // The mutex is recursive, so a caller that already holds the database lock can mark changes
    // without blocking itself.
    std::lock_guard<std::recursive_mutex> lock(database.Mutex());
    m_databaseChanged = true;
    m_lastTimeSetChanges.store(m_writer.CurrentTick());
}

void StorageService_FileBase::SetNodeChanged(StoredNode& node) {
    if (!m_database) throw std::logic_error("The storage is not open");
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    // Refused at the mark, where the caller can still see the mistake, rather than later in a
    // flush.
    if (!node.HasNodeId()) throw std::runtime_error("Không thể set changed cho node không có nodeId");
    m_hashSetNodeChanged.insert(node.StoredSelf());
    m_lastTimeSetChanges.store(m_writer.CurrentTick());
}

// ---- lifecycle ----

void StorageService_FileBase::OnApplicationPause(bool pause) {
    if (pause) SaveAllChangesImmediately();
}

void StorageService_FileBase::OnApplicationQuit() {
    // Quit writes every change too: the process may end before the writer's next cycle.
    SaveAllChangesImmediately();
}

void StorageService_FileBase::CloseService() {
    // Never opened, so there is no database to lock or flush; only the writer and the folder lock
    // are released.
    if (!m_database) {
        m_writer.Close();
        m_folderLock.Unlock();
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        // Tested and set under the lock, so of two closing calls just one makes the final save.
        if (m_isServiceClosed) return;
        m_isServiceClosed = true;
    }
    // Done without the database lock: the streams call back while holding their own lock, and
    // taking the two in opposite orders could deadlock.
    m_disposables.clear();
    // The writer is stopped and joined first, so no flush can follow the final one.
    m_writer.Close();
    {
        // The flush mutex comes before the database mutex; code that nests both must keep this
        // order, or two threads can block each other.
        std::lock_guard<std::mutex> flush(m_flushMutex);
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        FlushLocked();
    }
    // The thread is joined by now, so nothing writes m_exception any more.
    m_writer.LogFault();
    // Released last, so another process cannot open the folder while the final save is still
    // writing.
    m_folderLock.Unlock();
}

}  // namespace Morvane::SaveGameSystem
