#pragma once
// The root of one save tree: top-level nodes by key, the node-id and child-key
// sequences, and the storage back-end that loads and writes its records.
// Must be owned by a std::shared_ptr (nodes refer back to it weakly).
// Thread: any; the database object's reentrant lock guards the whole tree.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "savegame/storage/StoredRecords.h"
#include "savegame/tree/SGHolder.h"
#include "savegame/tree/SGNode.h"

namespace Morvane::SaveGameSystem {

class StorageService;

class Database : public SGHolder, public StoredDatabase, public std::enable_shared_from_this<Database> {
public:
    // Stores the id and the back-end; the children exist only after the first load.
    Database(std::string databaseId, std::unique_ptr<StorageService> storageService);
    // Stops the back-end's writer when the database was never closed.
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& DatabaseId() const override { return m_databaseId; }
    void SetDatabaseId(std::string id) { m_databaseId = std::move(id); }
    StorageService& GetStorageService() { return *m_storageService; }
    bool IsDatabaseClosed() const { return m_isDatabaseClosed.load(); }

    // Load first; the setters only store.
    std::int64_t NodeIdSeq();
    void SetNodeIdSeq(std::int64_t value);
    std::int64_t ChildKeySeq();
    void SetChildKeySeq(std::int64_t value);

    // Under the lock: opens the back-end, then loads the database record; then,
    // with the lock released, lets the back-end subscribe to the app's streams.
    void OpenDatabase();
    // Final write and stop of the back-end; a second call does nothing.
    void CloseDatabase();
    // Writes every pending change on the calling thread; refused when closed.
    // Never call it while holding the database lock: it waits for the flush lock,
    // which a writer cycle holds while it waits for the database lock.
    void SaveAllChangesImmediately();
    bool IsStorageServiceHasRunningProcess();
    bool HasChangesNeedWriteToStorage();

    void InitializeIfNot() override;
    void IncreaseNodeIdSeq();

    // The top-level node with this key, created when missing.
    SGNodePtr operator[](std::string_view childKey) override;
    using SGHolder::operator[];
    // The path form without the "Child keys cannot empty" log for an empty list.
    bool TryGetChild(SGNodePtr& childNode, std::initializer_list<std::string_view> childKeys);
    using SGHolder::TryGetChild;

    // Records.
    std::optional<JsonValue> ToJsonNode() override;
    // The database record as a flat copy, for the writer to build after the lock is released.
    RecordSnapshot TakeRecordSnapshot() override;
    void FromJsonNodeInternal(const std::optional<JsonValue>& record, bool setChanged) override;
    void SetupDefault();

    // The database lock (reentrant). The storage takes it for its marks and snapshots.
    std::recursive_mutex& Mutex() const override { return m_mutex; }

    // Change reports of the tree, forwarded to the back-end. After close a change
    // is still taken in memory, and an error is logged once.
    void ReportDatabaseChanged();
    void ReportNodeChanged(SGNode& node);

    // A node id read from a record is bound to one node; a second entry with the
    // same id (a damaged or crafted record) is refused. Under the lock.
    bool TryBindNodeId(std::int64_t nodeId);

private:
    friend class SGHolder;
    friend class SGNode;

    std::shared_ptr<void> KeepAlive() override { return shared_from_this(); }
    std::shared_ptr<Database> HolderDatabase() const override {
        return std::const_pointer_cast<Database>(shared_from_this());
    }
    void MarkOwnRecord() override { ReportDatabaseChanged(); }

    std::string m_databaseId;
    std::unique_ptr<StorageService> m_storageService;
    std::atomic<bool> m_isDatabaseClosed{false};
    std::atomic<bool> m_closedChangeLogged{false};
    std::int64_t m_nodeIdSeq = 100;
    std::unordered_set<std::int64_t> m_boundNodeIds;
    mutable std::recursive_mutex m_mutex;
};

}  // namespace Morvane::SaveGameSystem
