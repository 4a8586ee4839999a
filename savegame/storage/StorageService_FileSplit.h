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
// unreadable file is logged, kept aside and read as empty (an empty node file
// too: no node record is ever empty). The node-id sequence always lies above
// every node file present. Flushes never overlap (flush lock, taken before the
// database lock). After an open that read "db.dat" cleanly, with nothing in
// the folder kept aside, the writer's first cycle removes the node files that
// no record names (left by kills between a flush's steps).

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "savegame/storage/StorageService_FileBase.h"

namespace Morvane::SaveGameSystem {

class StorageService_FileSplit : public StorageService_FileBase {
public:
    static constexpr std::uint64_t checkPerMillisecond = 20;
    static constexpr std::uint64_t maxMillisecondIgnoreSave = 100;
    static constexpr const char* rootFolderPathFormat = "SaveGame/FileSplit/db.{0}";
    static constexpr const char* nodeFileNameFormat = "n.{0}.dat";

    // startWriterThread false: no thread; the owner steps cycles with RunWriterCycle.
    explicit StorageService_FileSplit(StorageLocation location, bool startWriterThread = true);
    // Stops and joins the writer.
    ~StorageService_FileSplit() override;

    void OpenService(StoredDatabase& database) override;
    std::optional<JsonValue> LoadDatabaseDataJson(StoredDatabase& database) override;
    std::optional<JsonValue> LoadNodeDataJson(StoredNode& node) override;
    std::optional<JsonValue> LoadNodeDataJsonNoLock(std::int64_t nodeId) override;
    bool HasRunningProcess() override { return m_isUpdatingAllChangesToDisk.load(); }
    bool HasChangesNeedWriteToStorage() override;

    std::string GetFilePath_Node(std::int64_t nodeId) const;

protected:
    int RecordsWrittenUnder(const Security::Bytes& first, const Security::Bytes& second) override;
    bool TidyFolder() override;

private:
    struct NodeWrite;
    // Snapshot, node files, "db.dat", then the deletions. Under the flush lock.
    void FlushLocked() override;
    // Writes the node records; false when one failed (those stay pending).
    bool UpdateNodeToDisk(std::vector<NodeWrite>& writes);
    // One folder sync for the first `count` writes once any of them is in
    // place; when it fails they all count as failed. False on failure.
    bool SyncNodeRenames(std::vector<NodeWrite>& writes, std::size_t count);
    bool UpdateDatabaseToDisk(RecordSnapshot record);
    // Encrypts and atomically replaces the file; false (logged once per path) on failure.
    bool File_WriteAllText(const std::string& path, const std::string& text, bool keepBackup);
    // Reads, decrypts and parses a record file; a damaged or unreadable file is
    // logged and kept aside, then the backup is tried when there is one.
    std::optional<JsonValue> LoadRecordFile(const std::string& path, bool hasBackup,
                                            bool* fromBackup = nullptr);
    std::optional<JsonValue> DecodeRecord(const std::vector<std::uint8_t>& bytes, const Security::Bytes& key,
                                          std::string* error) const;
    // The highest node id among the node files in the folder (0 for none).
    std::int64_t HighestNodeFileId() const;
    // Deletes the node files present at the open (ids up to upTo) that "db.dat"
    // does not lead to, as a flush deletes those of deleted nodes; nothing when
    // a record on the way is missing or does not read.
    void RemoveUnnamedNodeFiles(std::int64_t upTo);

    // Guarded by the database lock.
    int m_inFlight = 0;             // records taken by a flush and not yet on disk
    bool m_databaseLoaded = false;  // the first load of the database record has run
    // Set by the first load, read by the writer: 0 not yet known, -1 keep the
    // unnamed node files, otherwise the highest node id present at the open.
    std::atomic<std::int64_t> m_unnamedNodeFilesUpTo{0};
};

}  // namespace Morvane::SaveGameSystem
