#pragma once
// What a storage sees of the tree it serves, so that the storage depends on
// no tree type: the database's lock and id, and for each object node with a
// record of its own its node id, whether it was deleted, and a snapshot of
// its record. The tree's Database and SGNode implement these.
// Thread: TakeRecordSnapshot under the database lock; the rest any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "savegame/record/RecordSnapshot.h"

namespace Morvane::SaveGameSystem {

class StoredDatabase {
public:
    // The database lock (reentrant): marks, loads and snapshots take it.
    virtual std::recursive_mutex& Mutex() const = 0;
    virtual const std::string& DatabaseId() const = 0;
    // The database record as it stands. Under the database lock.
    virtual RecordSnapshot TakeRecordSnapshot() = 0;

protected:
    ~StoredDatabase() = default;
};

class StoredNode {
public:
    virtual std::int64_t NodeId() const = 0;
    bool HasNodeId() const { return NodeId() > 0; }
    virtual bool IsDeleted() const = 0;
    // How many object nodes lie above this one (0 for a top-level node). Under the database lock.
    virtual int Depth() const = 0;
    // The node record as it stands. Under the database lock.
    virtual RecordSnapshot TakeRecordSnapshot() = 0;
    // Shared ownership of the node, for the storage's set of changed nodes.
    virtual std::shared_ptr<StoredNode> StoredSelf() = 0;

protected:
    ~StoredNode() = default;
};

}  // namespace Morvane::SaveGameSystem
