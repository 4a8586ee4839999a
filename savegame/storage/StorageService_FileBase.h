#pragma once
// What the file storages share: the database's folder under the persistent
// data folder with its password ("dbp.dat"), the change marks of the database
// record and of the nodes, the writer thread and its timing (a cycle flushes
// once the last change is older than the quiet time, or the last flush older
// than the longest wait), write failures logged once until they succeed, the
// pause and quit saves, and the close (the writer joined, then one final
// flush). One folder has one open storage: the open locks it (a lock file
// beside the folder) until the close, and a folder in use elsewhere is refused.
// A storage says how a flush writes (FlushLocked) and how records are read.
// Locks: flush, then the database's.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/io/FileLock.h"
#include "savegame/security/SGAesEncrypt.h"
#include "savegame/storage/BackgroundWriter.h"
#include "savegame/storage/LifecycleHooks.h"
#include "savegame/storage/StorageLocation.h"
#include "savegame/storage/StorageService.h"

namespace Morvane::SaveGameSystem {

class StorageService_FileBase : public StorageService {
public:
    static constexpr const char* dbFileName = "db.dat";
    static constexpr const char* dbPassFileName = "dbp.dat";

    // Stops and joins the writer.
    ~StorageService_FileBase() override;

    void AfterOpenService() override;
    void CloseService() override;
    void SaveAllChangesImmediately() override;
    void SetDatabaseChanged(StoredDatabase& database) override;
    void SetNodeChanged(StoredNode& node) override;

    void StartThreadUpdateToDisk() { m_writer.Start(); }
    // Clears the loop flag only; the loop ends after at most one more cycle.
    void StopThreadUpdateToDisk() { m_writer.Stop(); }
    bool IsTaskUpdateToDiskFinished() const { return m_writer.IsFinished(); }
    bool IsTaskUpdateToDiskFaulted() const { return m_writer.IsFaulted(); }
    // The writer thread exists and has not been joined.
    bool HasWriterThread() const { return m_writer.HasThread(); }

    const std::string& RootFolderPath() const { return m_rootFolderPath; }
    const std::string& FilePath_Database() const { return m_filePathDatabase; }
    const std::string& FilePath_DatabasePass() const { return m_filePathDatabasePass; }

    // One writer cycle at the current tick, then the tick advances by one
    // cycle: what the writer thread does between two sleeps. For a storage
    // without a thread.
    void RunWriterCycle() { m_writer.RunCycle(); }
    std::uint64_t CurrentMillisecond() const { return m_writer.CurrentTick(); }
    // The writer's next cycle throws (tests of the restart after a fault).
    void InjectWriterFaultForTesting() { m_writer.InjectFault(); }

protected:
    struct WriterTiming {
        std::uint64_t cycle;       // writer sleep and tick step
        std::uint64_t quietTicks;  // flush once the last change is more than this old
        std::uint64_t maxTicks;    // ... or the last flush this old
        bool maxTicksInclusive;    // "at least" instead of "more than"
    };

    // startWriterThread false: no thread; the owner steps cycles with RunWriterCycle.
    StorageService_FileBase(StorageLocation location, WriterTiming timing, bool startWriterThread);

    // Under the database lock: the database's folder (`folderFormat` with the
    // id for "{0}") is made and locked, cleared of interrupted writes, and its
    // password read or minted (isRecordFile names the files written under a
    // password). Throws when the folder is in use by another open storage, or
    // when a save file's name is taken by something that is not a file.
    void OpenFolder(StoredDatabase& database, const char* folderFormat,
                    const std::function<bool(const std::string& fileName)>& isRecordFile);
    // Of two record keys, the one the records in the folder are written under:
    // 0 the first, 1 the second, -1 when no record tells (the default).
    virtual int RecordsWrittenUnder(const Security::Bytes& first, const Security::Bytes& second);
    // Writes what is pending. Under the flush lock; never throws for a failed write.
    virtual void FlushLocked() = 0;
    // On the writer's cycles, under the flush lock, until it returns true: work
    // on the folder that must not slow the open down.
    virtual bool TidyFolder() { return true; }
    // A failed write is retried every cycle and logged once until it succeeds again.
    void ReportWriteFailure(const std::string& key, const std::string& text);
    void ReportWriteSuccess(const std::string& key);

    const StorageLocation m_location;
    StoredDatabase* m_database = nullptr;
    std::string m_rootFolderPath;
    std::string m_filePathDatabase;
    std::string m_filePathDatabasePass;
    Security::Bytes m_dbPassBytes;
    // The open kept or moved a password file or the folder aside.
    bool m_passwordSetAside = false;

    // Guarded by the database lock.
    bool m_isServiceClosed = false;
    bool m_databaseChanged = false;
    std::unordered_set<std::shared_ptr<StoredNode>> m_hashSetNodeChanged;

    // Taken by every flush, before the database lock.
    std::mutex m_flushMutex;

    std::atomic<std::uint64_t> m_lastTimeSetChanges{0};
    std::atomic<std::uint64_t> m_lastTimeUpdateAllChangesToDisk{0};
    std::atomic<bool> m_isUpdatingAllChangesToDisk{false};

private:
    void WriterCycleAt(std::uint64_t tick);
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

    const WriterTiming m_timing;
    std::unordered_set<std::string> m_failingWrites;  // guarded by the flush lock
    bool m_folderTidied = false;                      // the writer's cycles only
    std::vector<LifecycleHooks::Subscription> m_disposables;
    // Held from the open until the close; released after the final flush.
    platform::FileLock m_folderLock;

protected:
    // Last member: a derived storage closes it first in its destructor, so no
    // cycle runs while the members its flushes use are destroyed.
    BackgroundWriter m_writer;
};

}  // namespace Morvane::SaveGameSystem
