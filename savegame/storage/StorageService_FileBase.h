#pragma once
// What the file storages share: the database's folder under the persistent
// data folder with its password ("dbp.dat"), the change marks of the database
// record and of the nodes, the writer thread and its timing (a cycle flushes
// once the last change is older than the quiet time, or the last flush older
// than the longest wait), write failures logged once until they succeed, the
// pause and quit saves, and the close (the writer joined, then one final
// flush). A storage says how a flush writes (FlushLocked) and how records are
// read. Locks: flush, then the database's.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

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
    // id for "{0}") is made and cleared of interrupted writes, and its password
    // read or minted (isRecordFile names the files written under a password).
    void OpenFolder(StoredDatabase& database, const char* folderFormat,
                    const std::function<bool(const std::string& fileName)>& isRecordFile);
    // Writes what is pending. Under the flush lock; never throws for a failed write.
    virtual void FlushLocked() = 0;
    // A failed write is retried every cycle and logged once until it succeeds again.
    void ReportWriteFailure(const std::string& key, const std::string& text);
    void ReportWriteSuccess(const std::string& key);

    const StorageLocation m_location;
    StoredDatabase* m_database = nullptr;
    std::string m_rootFolderPath;
    std::string m_filePathDatabase;
    std::string m_filePathDatabasePass;
    Security::Bytes m_dbPassBytes;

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
    std::vector<LifecycleHooks::Subscription> m_disposables;

protected:
    // Last member: a derived storage closes it first in its destructor, so no
    // cycle runs while the members its flushes use are destroyed.
    BackgroundWriter m_writer;
};

}  // namespace Morvane::SaveGameSystem
