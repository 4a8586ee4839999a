#pragma once
// The storage back-end of one save database. The tree calls it under the
// database lock to load records and to report which record changed; the
// back-end decides when and how the records reach the disk.

#include <cstdint>
#include <optional>

#include "savegame/record/JsonValue.h"

namespace Morvane::SaveGameSystem {

class Database;
class SGNode;

class StorageService {
public:
    virtual ~StorageService() = default;

    // Called once, under the database lock, before the first load.
    virtual void OpenService(Database& database) = 0;
    // Final save and stop. Called by Database::CloseDatabase only.
    virtual void CloseService() = 0;
    // Writes every pending change on the calling thread.
    virtual void SaveAllChangesImmediately() = 0;
    // The stored database record, or nullopt when it was never written.
    virtual std::optional<JsonValue> LoadDatabaseDataJson(Database& database) = 0;
    // The database record must be written at the next flush. Under the database lock.
    virtual void SetDatabaseChanged(Database& database) = 0;
    // The stored record of a node with a node id, or nullopt.
    virtual std::optional<JsonValue> LoadNodeDataJson(SGNode& node) = 0;
    // The same read without any lock, for parallel preloading. The base throws.
    virtual std::optional<JsonValue> LoadNodeDataJsonNoLock(std::int64_t nodeId);
    // The node's record must be written (or its file removed, when the node is
    // deleted) at the next flush. Under the database lock.
    virtual void SetNodeChanged(SGNode& node) = 0;
    // A flush is running right now.
    virtual bool HasRunningProcess() { return false; }
    // Some change has not reached the disk yet.
    virtual bool HasChangesNeedWriteToStorage() { return false; }
};

}  // namespace Morvane::SaveGameSystem
