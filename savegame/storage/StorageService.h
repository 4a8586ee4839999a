#pragma once
// The storage back-end of one save database. The tree calls it under the
// database lock to load records and to report which record changed; the
// back-end decides when and how the records reach the disk. It sees the tree
// only through StoredDatabase and StoredNode (the tree's Database and SGNode).

#include <cstdint>
#include <optional>

#include "savegame/record/JsonValue.h"
#include "savegame/storage/StoredRecords.h"

namespace Morvane::SaveGameSystem {

class StorageService {
public:
    virtual ~StorageService() = default;

    // Called once, under the database lock, before the first load.
    virtual void OpenService(StoredDatabase& database) = 0;
    // Called once right after OpenService and the first load, without the
    // database lock: subscriptions to the application's streams are made here,
    // since those streams call back into the storage while holding their own lock.
    virtual void AfterOpenService() {}
    // Final save and stop. Called by Database::CloseDatabase only.
    virtual void CloseService() = 0;
    // Writes every pending change on the calling thread.
    virtual void SaveAllChangesImmediately() = 0;
    // The stored database record, or nullopt when it was never written.
    virtual std::optional<JsonValue> LoadDatabaseDataJson(StoredDatabase& database) = 0;
    // The database record must be written at the next flush. Under the database lock.
    virtual void SetDatabaseChanged(StoredDatabase& database) = 0;
    // The stored record of a node with a node id, or nullopt.
    virtual std::optional<JsonValue> LoadNodeDataJson(StoredNode& node) = 0;
    // The same read without any lock, for parallel preloading. The base throws.
    virtual std::optional<JsonValue> LoadNodeDataJsonNoLock(std::int64_t nodeId);
    // The node's record must be written (or its file removed, when the node is
    // deleted) at the next flush. Under the database lock.
    virtual void SetNodeChanged(StoredNode& node) = 0;
    // A flush is running right now.
    virtual bool HasRunningProcess() { return false; }
    // Some change has not reached the disk yet.
    virtual bool HasChangesNeedWriteToStorage() { return false; }
};

}  // namespace Morvane::SaveGameSystem
