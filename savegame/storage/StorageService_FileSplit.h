#pragma once
// The storage in use: every record in a file of its own in the database's
// folder "SaveGame/FileSplit/db.<id>" under the persistent data folder, each
// AES-encrypted with the database's password ("dbp.dat"). A writer thread
// cycles every 20 ms and writes the changed records once 20 ms have passed
// since the last change (at least every 120 ms during a burst); a pause or a
// quit writes at once on the main thread.
//
// Every file is written by atomic replace, so a kill leaves the old or the new
// version; "db.dat" keeps its previous version as a backup and falls back to it.
// A write that fails leaves its record marked, so a later cycle retries it; a
// damaged file is logged, kept aside and read as empty. Flushes never overlap
// (flush lock, taken before the database lock).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "savegame/security/SGAesEncrypt.h"
#include "savegame/storage/LifecycleHooks.h"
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
    explicit StorageService_FileSplit(bool startWriterThread = true);
    // Stops and joins the writer.
    ~StorageService_FileSplit() override;

    void OpenService(Database& database) override;
    void CloseService() override;
    void SaveAllChangesImmediately() override;
    std::optional<JsonValue> LoadDatabaseDataJson(Database& database) override;
    void SetDatabaseChanged(Database& database) override;
    std::optional<JsonValue> LoadNodeDataJson(SGNode& node) override;
    std::optional<JsonValue> LoadNodeDataJsonNoLock(std::int64_t nodeId) override;
    void SetNodeChanged(SGNode& node) override;
    bool HasRunningProcess() override { return m_isUpdatingAllChangesToDisk.load(); }
    bool HasChangesNeedWriteToStorage() override;

    void StartThreadUpdateToDisk();
    // Clears the loop flag only; the loop ends after at most one more cycle.
    void StopThreadUpdateToDisk();
    bool IsTaskUpdateToDiskFinished() const { return m_taskFinished.load(); }
    bool IsTaskUpdateToDiskFaulted() const { return m_taskFaulted.load(); }

    const std::string& RootFolderPath() const { return m_rootFolderPath; }
    const std::string& FilePath_Database() const { return m_filePathDatabase; }
    const std::string& FilePath_DatabasePass() const { return m_filePathDatabasePass; }
    std::string GetFilePath_Node(std::int64_t nodeId) const;

    // One writer cycle at the current tick, then the tick advances by 20: what
    // the writer thread does between two sleeps. For a storage without a thread.
    void RunWriterCycle();
    std::uint64_t CurrentMillisecond() const { return m_currentMillisecond.load(); }
    // The writer's next cycle throws (tests of the restart after a fault).
    void InjectWriterFaultForTesting() { m_injectFault.store(true); }

private:
    void ThreadUpdateToDisk();
    void WriterMain();
    void WriterCycleAt(std::uint64_t tick);
    void RestartAfterFault();
    void StopAndJoinWriter();
    void UpdateDatabaseToDisk();
    void UpdateNodeToDisk();
    // Encrypts and atomically replaces the file; false (logged once per path) on failure.
    bool File_WriteAllText(const std::string& path, const std::string& text, bool keepBackup);
    // Reads, decrypts and parses a record file; a damaged file is logged and
    // kept aside, then the backup is tried when there is one.
    std::optional<JsonValue> LoadRecordFile(const std::string& path, bool hasBackup, bool* fromBackup = nullptr);
    std::optional<JsonValue> DecodeRecord(const std::vector<std::uint8_t>& bytes, std::string& error) const;
    void KeepAside(const std::string& path);
    void ReportWriteFailure(const std::string& key, const std::string& text);
    void ReportWriteSuccess(const std::string& key);
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();
    void PreparePassword(Database& database);

    Database* m_database = nullptr;
    std::weak_ptr<Database> m_databaseWeak;
    std::string m_rootFolderPath;
    std::string m_filePathDatabase;
    std::string m_filePathDatabasePass;
    Security::Bytes m_dbPassBytes;
    bool m_startWriterThread;

    // Guarded by the database lock.
    bool m_isServiceClosed = false;
    bool m_databaseChanged = false;
    std::unordered_set<std::shared_ptr<SGNode>> m_hashSetNodeChanged;
    int m_inFlight = 0;  // records taken by a flush and not yet on disk

    // Guarded by the flush lock.
    std::mutex m_flushMutex;
    std::set<std::string> m_failingWrites;

    std::atomic<bool> m_continueThreadUpdateToDisk{true};
    std::atomic<std::uint64_t> m_currentMillisecond{0};
    std::atomic<std::uint64_t> m_lastTimeSetChanges{0};
    std::atomic<std::uint64_t> m_lastTimeUpdateAllChangesToDisk{0};
    std::atomic<bool> m_isUpdatingAllChangesToDisk{false};
    std::atomic<bool> m_taskFinished{false};
    std::atomic<bool> m_taskFaulted{false};
    std::atomic<bool> m_injectFault{false};
    std::atomic<bool> m_closeStarted{false};
    std::exception_ptr m_taskException;

    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::thread m_taskUpdateToDisk;

    std::vector<LifecycleHooks::Subscription> m_disposables;
};

}  // namespace Morvane::SaveGameSystem
