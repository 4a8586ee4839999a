#pragma once
// A storage back-end that records what the tree reports, and serves records
// that a test put in place. No files, no threads.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "savegame/storage/StorageService.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"

namespace Morvane::SaveGameSystem::Testing {

class RecordingStorage : public StorageService {
public:
    // "db" for the database record, or the node id in decimal.
    std::vector<std::string> marks;
    std::optional<JsonValue> databaseRecord;
    std::map<std::int64_t, JsonValue> nodeRecords;
    std::vector<std::int64_t> nodeLoads;
    std::mutex loadMutex;

    void OpenService(StoredDatabase&) override {}
    void CloseService() override {}
    void SaveAllChangesImmediately() override {}
    std::optional<JsonValue> LoadDatabaseDataJson(StoredDatabase&) override { return databaseRecord; }
    void SetDatabaseChanged(StoredDatabase&) override { marks.push_back("db"); }
    std::optional<JsonValue> LoadNodeDataJson(StoredNode& node) override {
        return LoadNodeDataJsonNoLock(node.NodeId());
    }
    std::optional<JsonValue> LoadNodeDataJsonNoLock(std::int64_t nodeId) override {
        std::lock_guard<std::mutex> lock(loadMutex);  // the parallel preload reads from several threads
        nodeLoads.push_back(nodeId);
        auto it = nodeRecords.find(nodeId);
        if (it == nodeRecords.end()) return std::nullopt;
        return it->second;
    }
    void SetNodeChanged(StoredNode& node) override {
        marks.push_back((node.IsDeleted() ? "del:" : "") + std::to_string(node.NodeId()));
    }
    std::vector<std::string> TakeMarks() {
        auto m = marks;
        marks.clear();
        return m;
    }
};

// An open database on a recording storage.
struct RecordedDatabase {
    RecordingStorage* storage;
    DatabasePtr db;
};

inline RecordedDatabase MakeRecordedDatabase(std::optional<JsonValue> record = std::nullopt,
                                             std::map<std::int64_t, JsonValue> nodes = {}) {
    auto storage = std::make_unique<RecordingStorage>();
    storage->databaseRecord = std::move(record);
    storage->nodeRecords = std::move(nodes);
    RecordingStorage* raw = storage.get();
    DatabasePtr db = std::make_shared<Database>("test", std::move(storage));
    db->OpenDatabase();
    raw->marks.clear();
    return {raw, db};
}

}  // namespace Morvane::SaveGameSystem::Testing
