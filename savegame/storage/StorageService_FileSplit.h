#pragma once
// The storage in use: every record in a file of its own in the database's
// folder "SaveGame/FileSplit/db.<id>" under the persistent data folder, each
// AES-encrypted with the database's password ("dbp.dat"). A writer thread
// cycles every 20 ms and writes the changed records once 20 ms have passed
// since the last change (at least every 120 ms during a burst); a pause or a
// quit writes at once on the main thread.
//
// Every file is written by atomic replace, so a kill leaves the old or the new
// version; "db.dat" keeps its previous version as a backup and falls back to
// it. A flush writes the node records first, deepest first, and the database
// record last, and removes the files of deleted nodes only once the records
// that drop them are durable: after a kill at any point no record names a
// record that is missing, and a deleted node never comes back. A write that
// fails leaves its records marked, so a later cycle retries them; a damaged or
// unreadable file is logged, kept aside and read as empty. The node-id
// sequence always lies above every node file present. Flushes never overlap
// (flush lock, taken before the database lock).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "savegame/security/SGAesEncrypt.h"
#include "savegame/storage/BackgroundWriter.h"
#include "savegame/storage/LifecycleHooks.h"
#include "savegame/storage/StorageLocation.h"
#include "savegame/storage/StorageService.h"

namespace Morvane::SaveGameSystem {

class StorageService_FileSplit : public StorageService {
public:
    static constexpr std::uint64_t checkPerMillisecond = 20;
    static constexpr std::uint64_t maxMillisecondIgnoreSave = 100;
    static constexpr const char* rootFolderPathFormat = "SaveGame/FileSplit/db.{0}";
    static constexpr const char* dbFileName = "db.dat";
    static constexpr const char* dbPassFileName = "dbp.dat";
    static constexpr const char* nodeFileNameFormat = "n.{0}.dat";

    // startWriterThread false: no thread; the owner steps cycles with RunWriterCycle.
    explicit StorageService_FileSplit(StorageLocation location, bool startWriterThread = true);
    // Stops and joins the writer.
    ~StorageService_FileSplit() override;

    void OpenService(StoredDatabase& database) override;
    void AfterOpenService() override;
    void CloseService() override;
    void SaveAllChangesImmediately() override;
    std::optional<JsonValue> LoadDatabaseDataJson(StoredDatabase& database) override;
    void SetDatabaseChanged(StoredDatabase& database) override;
    std::optional<JsonValue> LoadNodeDataJson(StoredNode& node) override;
    std::optional<JsonValue> LoadNodeDataJsonNoLock(std::int64_t nodeId) override;
    void SetNodeChanged(StoredNode& node) override;
    bool HasRunningProcess() override { return m_isUpdatingAllChangesToDisk.load(); }
    bool HasChangesNeedWriteToStorage() override;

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
    std::string GetFilePath_Node(std::int64_t nodeId) const;

    // One writer cycle at the current tick, then the tick advances by 20: what
    // the writer thread does between two sleeps. For a storage without a thread.
    void RunWriterCycle() { m_writer.RunCycle(); }
    std::uint64_t CurrentMillisecond() const { return m_writer.CurrentTick(); }
    // The writer's next cycle throws (tests of the restart after a fault).
    void InjectWriterFaultForTesting() { m_writer.InjectFault(); }

private:
    struct NodeWrite;
    void WriterCycleAt(std::uint64_t tick);
    // Snapshot, node files, "db.dat", then the deletions. Under the flush lock.
    void FlushLocked();
    // Writes the node records; false when one failed (those stay pending).
    bool UpdateNodeToDisk(std::vector<NodeWrite>& writes);
    bool UpdateDatabaseToDisk(RecordSnapshot record);
    // Encrypts and atomically replaces the file; false (logged once per path) on failure.
    bool File_WriteAllText(const std::string& path, const std::string& text, bool keepBackup);
    // Reads, decrypts and parses a record file; a damaged or unreadable file is
    // logged and kept aside, then the backup is tried when there is one.
    std::optional<JsonValue> LoadRecordFile(const std::string& path, bool hasBackup,
                                            bool* fromBackup = nullptr);
    std::optional<JsonValue> DecodeRecord(const std::vector<std::uint8_t>& bytes, std::string& error) const;
    // The highest node id among the node files in the folder (0 for none).
    std::int64_t HighestNodeFileId() const;
    void ReportWriteFailure(const std::string& key, const std::string& text);
    void ReportWriteSuccess(const std::string& key);
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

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
    int m_inFlight = 0;  // records taken by a flush and not yet on disk

    // Guarded by the flush lock.
    std::mutex m_flushMutex;
    std::set<std::string> m_failingWrites;

    std::atomic<std::uint64_t> m_lastTimeSetChanges{0};
    std::atomic<std::uint64_t> m_lastTimeUpdateAllChangesToDisk{0};
    std::atomic<bool> m_isUpdatingAllChangesToDisk{false};

    std::vector<LifecycleHooks::Subscription> m_disposables;
    // Last member: destroyed (stopped and joined) before everything its cycles use.
    BackgroundWriter m_writer;
};

}  // namespace Morvane::SaveGameSystem
