#include "savegame/storage/StorageService_FileSplit.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileSystem.h"
#include "savegame/record/JsonReader.h"
#include "savegame/record/JsonWriter.h"
#include "savegame/record/RecordNumbers.h"
#include "savegame/record/SGConstant.h"
#include "savegame/storage/StorageFolder.h"

namespace Morvane::SaveGameSystem {

namespace fs = std::filesystem;
using platform::Log;
using Security::SGAesEncrypt;

namespace {

using StorageFolder::FillFormat;
using StorageFolder::ReadBytes;

// "n.<id>.dat" gives the id; anything else 0.
std::int64_t NodeFileId(const std::string& name) {
    if (name.size() < 7 || name.compare(0, 2, "n.") != 0 || name.compare(name.size() - 4, 4, ".dat") != 0)
        return 0;
    auto id = RecordNumbers::ParseIntegerText(std::string_view(name).substr(2, name.size() - 6));
    return id.value_or(0);
}

bool IsRecordFileName(const std::string& name) {
    return name == "db.dat" || name == "db.dat.bak" || NodeFileId(name) > 0;
}

}  // namespace

struct StorageService_FileSplit::NodeWrite {
    std::shared_ptr<StoredNode> node;
    std::int64_t id;
    int depth;
    RecordSnapshot record;
    bool ok = false;
};

StorageService_FileSplit::StorageService_FileSplit(StorageLocation location, bool startWriterThread)
    : StorageService_FileBase(std::move(location),
                              {.cycle = checkPerMillisecond,
                               .quietTicks = checkPerMillisecond,
                               .maxTicks = maxMillisecondIgnoreSave,
                               .maxTicksInclusive = false},
                              startWriterThread) {}

StorageService_FileSplit::~StorageService_FileSplit() {
    m_writer.Close();
}

std::string StorageService_FileSplit::GetFilePath_Node(std::int64_t nodeId) const {
    return (fs::path(m_rootFolderPath) / FillFormat(nodeFileNameFormat, std::to_string(nodeId))).string();
}

// ---- open ----

void StorageService_FileSplit::OpenService(StoredDatabase& database) {
    std::lock_guard<std::recursive_mutex> lock(database.Mutex());
    OpenFolder(database, rootFolderPathFormat, IsRecordFileName);
    StartThreadUpdateToDisk();
}

// ---- flush ----

void StorageService_FileSplit::FlushLocked() {
    if (!m_database) return;
    // 1. One snapshot of everything pending, under the database lock: flat copies only.
    std::optional<RecordSnapshot> databaseRecord;
    std::vector<NodeWrite> writes;
    std::vector<std::shared_ptr<StoredNode>> deleted;
    {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        if (m_databaseChanged) {
            try {
                databaseRecord = m_database->TakeRecordSnapshot();
                m_databaseChanged = false;
                ReportWriteSuccess("build:" + m_filePathDatabase);
            } catch (const std::exception& e) {
                // The mark stays: the next cycle tries again.
                ReportWriteFailure("build:" + m_filePathDatabase,
                                   std::string("building the database record: ") + e.what());
            }
        }
        std::vector<std::shared_ptr<StoredNode>> keep;
        for (const auto& node : m_hashSetNodeChanged) {
            if (node->IsDeleted()) {
                deleted.push_back(node);
                continue;
            }
            try {
                writes.push_back({node, node->NodeId(), node->Depth(), node->TakeRecordSnapshot()});
                ReportWriteSuccess("build:" + std::to_string(node->NodeId()));
            } catch (const std::exception& e) {
                ReportWriteFailure(
                    "build:" + std::to_string(node->NodeId()),
                    "building the record of node " + std::to_string(node->NodeId()) + ": " + e.what());
                keep.push_back(node);
            }
        }
        m_hashSetNodeChanged.clear();
        for (auto& node : keep) m_hashSetNodeChanged.insert(node);
        m_inFlight += static_cast<int>(writes.size() + deleted.size()) + (databaseRecord ? 1 : 0);
    }
    if (!databaseRecord && writes.empty() && deleted.empty()) return;

    // 2. The node records first: a database record is never on disk before the
    //    records it leads to. 3. Then the database record, 4. then the deletions.
    const bool nodesWritten = UpdateNodeToDisk(writes);
    bool databaseWritten = !databaseRecord;
    if (nodesWritten && databaseRecord) databaseWritten = UpdateDatabaseToDisk(std::move(*databaseRecord));
    std::vector<std::shared_ptr<StoredNode>> retry;
    for (auto& w : writes)
        if (!w.ok) retry.push_back(w.node);
    if (nodesWritten && databaseWritten) {
        for (auto& node : deleted) {
            const std::string path = GetFilePath_Node(node->NodeId());
            std::string error;
            if (!platform::FileSystem::FileExists(path) || platform::FileSystem::DeleteFile(path, &error)) {
                ReportWriteSuccess(path);
            } else {
                ReportWriteFailure(path, error);
                retry.push_back(node);
            }
        }
    } else {
        // A record that drops these nodes may not be on disk yet: their files stay.
        retry.insert(retry.end(), deleted.begin(), deleted.end());
    }
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    m_inFlight -= static_cast<int>(writes.size() + deleted.size()) + (databaseRecord ? 1 : 0);
    if (databaseRecord && !databaseWritten) m_databaseChanged = true;
    for (auto& node : retry) m_hashSetNodeChanged.insert(node);
}

bool StorageService_FileSplit::UpdateNodeToDisk(std::vector<NodeWrite>& writes) {
    std::mutex reportMutex;  // the failure log set is shared by the writing threads
    auto writeOne = [&](std::size_t i) {
        NodeWrite& w = writes[i];
        const std::string path = GetFilePath_Node(w.id);
        std::string error;
        bool done = false;
        try {
            std::optional<JsonValue> record = std::move(w.record).Build();
            if (!record) {
                done = true;  // a node never loaded whose file does not exist: nothing to write
            } else {
                Security::Bytes bytes =
                    SGAesEncrypt::EncryptStringToBytes(JsonWriter::Write(*record), m_dbPassBytes);
                // The folder is synced once for all of them, below.
                done = platform::AtomicReplace(path, bytes, {.syncFolder = false}, &error);
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
        std::lock_guard<std::mutex> lock(reportMutex);
        if (done)
            ReportWriteSuccess(path);
        else
            ReportWriteFailure(path, error);
        w.ok = done;
    };
    // Deepest records first, one level at a time: a record is never put in
    // place before the records of the new children it names. Within a level
    // the order does not matter, and many files are written by a few threads
    // at once, letting the file system commit their syncs together. Each file
    // is synced before its rename; the renames are made durable by one sync
    // of the folder at the end, before "db.dat" can name any of them.
    std::stable_sort(writes.begin(), writes.end(),
                     [](const NodeWrite& a, const NodeWrite& b) { return a.depth > b.depth; });
    constexpr std::size_t kParallelFrom = 8;
    constexpr std::size_t kThreads = 8;
    for (std::size_t from = 0; from < writes.size();) {
        std::size_t to = from;
        while (to < writes.size() && writes[to].depth == writes[from].depth) ++to;
        if (to - from < kParallelFrom) {
            for (std::size_t i = from; i < to; ++i) writeOne(i);
        } else {
            std::atomic<std::size_t> next{from};
            auto worker = [&] {
                for (std::size_t i = next.fetch_add(1); i < to; i = next.fetch_add(1)) writeOne(i);
            };
            std::vector<std::thread> threads;
            for (std::size_t t = 1; t < kThreads; ++t) threads.emplace_back(worker);
            worker();
            for (auto& t : threads) t.join();
        }
        for (std::size_t i = from; i < to; ++i)
            if (!writes[i].ok) {
                SyncNodeRenames(writes, to);
                return false;  // the levels above wait: they stay pending
            }
        from = to;
    }
    return SyncNodeRenames(writes, writes.size());
}

bool StorageService_FileSplit::SyncNodeRenames(std::vector<NodeWrite>& writes, std::size_t count) {
    bool renamed = false;
    for (std::size_t i = 0; i < count; ++i) renamed = renamed || writes[i].ok;
    if (!renamed) return true;
    std::string error;
    if (platform::SyncFolder(m_rootFolderPath, &error)) {
        ReportWriteSuccess("sync:" + m_rootFolderPath);
        return true;
    }
    // Not durable: every one of them is written again by the next flush.
    ReportWriteFailure("sync:" + m_rootFolderPath, "Replaced, but " + error);
    for (std::size_t i = 0; i < count; ++i) writes[i].ok = false;
    return false;
}

bool StorageService_FileSplit::UpdateDatabaseToDisk(RecordSnapshot snapshot) {
    try {
        std::optional<JsonValue> record = std::move(snapshot).Build();
        if (!record) return true;  // never loaded and never stored: nothing to write
        return File_WriteAllText(m_filePathDatabase, JsonWriter::Write(*record), true);
    } catch (const std::exception& e) {
        ReportWriteFailure(m_filePathDatabase, e.what());
        return false;
    }
}

bool StorageService_FileSplit::File_WriteAllText(const std::string& path, const std::string& text,
                                                 bool keepBackup) {
    Security::Bytes bytes = SGAesEncrypt::EncryptStringToBytes(text, m_dbPassBytes);
    std::string error;
    if (!platform::AtomicReplace(path, bytes, {.keepBackup = keepBackup}, &error)) {
        ReportWriteFailure(path, error);
        return false;
    }
    ReportWriteSuccess(path);
    return true;
}

// ---- marks ----

bool StorageService_FileSplit::HasChangesNeedWriteToStorage() {
    if (!m_database) return false;
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    return m_databaseChanged || !m_hashSetNodeChanged.empty() || m_inFlight > 0;
}

// ---- loads ----

std::optional<JsonValue> StorageService_FileSplit::DecodeRecord(const std::vector<std::uint8_t>& bytes,
                                                                const Security::Bytes& key,
                                                                std::string* error) const {
    try {
        // One buffer per thread, reused across the records of a load.
        thread_local Security::Bytes plain;
        SGAesEncrypt::DecryptBytes(bytes, key, plain);
        return JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<JsonValue> StorageService_FileSplit::LoadRecordFile(const std::string& path, bool hasBackup,
                                                                  bool* fromBackup) {
    std::string error;
    if (fromBackup) *fromBackup = false;
    const std::string backupPath = platform::BackupPath(path).string();
    auto tryBackup = [&]() -> std::optional<JsonValue> {
        if (!hasBackup) return std::nullopt;
        std::string backupError;
        auto bytes = ReadBytes(backupPath, &backupError);
        if (!bytes) {
            if (platform::FileSystem::FileExists(backupPath)) {
                Log::Exception(backupPath + ": " + backupError);
                StorageFolder::KeepAside(backupPath);
            }
            return std::nullopt;
        }
        if (bytes->empty()) return std::nullopt;
        if (auto record = DecodeRecord(*bytes, m_dbPassBytes, &backupError)) {
            Log::Warning("Save file read from its backup: " + backupPath);
            if (fromBackup) *fromBackup = true;
            return record;
        }
        Log::Exception(backupPath + ": " + backupError);
        StorageFolder::KeepAside(backupPath);
        return std::nullopt;
    };

    auto bytes = ReadBytes(path, &error);  // a failing read is retried a few times
    if (!bytes) {
        if (platform::FileSystem::FileExists(path)) {
            // Still unreadable: kept aside before a later save can write over it.
            Log::Exception(path + ": " + error);
            StorageFolder::KeepAside(path);
        }
        return tryBackup();
    }
    if (bytes->empty()) {
        if (!hasBackup) {
            // No node record is ever empty: a kill on a file system that lost
            // the written bytes left it. Kept aside like any other damage, so
            // that the next write of the node does not pass over it unseen.
            Log::Exception(path + ": the save file is empty");
            StorageFolder::KeepAside(path);
            return std::nullopt;
        }
        // An empty database record is an empty record, unless a backup holds a version.
        if (auto record = tryBackup()) return record;
        return std::nullopt;
    }
    if (auto record = DecodeRecord(*bytes, m_dbPassBytes, &error)) return record;
    Log::Exception(path + ": " + error);
    StorageFolder::KeepAside(path);
    return tryBackup();
}

std::int64_t StorageService_FileSplit::HighestNodeFileId() const {
    std::int64_t maxId = 0;
    for (const auto& file : platform::FileSystem::ListFiles(m_rootFolderPath))
        maxId = std::max(maxId, NodeFileId(fs::path(file).filename().string()));
    return maxId;
}

int StorageService_FileSplit::RecordsWrittenUnder(const Security::Bytes& first,
                                                  const Security::Bytes& second) {
    // The database record decides, then its backup, then the node files: the
    // first of them that opens under exactly one of the two keys.
    std::vector<std::string> files = {m_filePathDatabase, platform::BackupPath(m_filePathDatabase).string()};
    for (const auto& file : platform::FileSystem::ListFiles(m_rootFolderPath))
        if (NodeFileId(fs::path(file).filename().string()) > 0) files.push_back(file);
    for (const auto& file : files) {
        std::string error;
        auto bytes = ReadBytes(file, &error);
        if (!bytes || bytes->empty()) continue;
        const bool opensFirst = DecodeRecord(*bytes, first, &error).has_value();
        const bool opensSecond = DecodeRecord(*bytes, second, &error).has_value();
        if (opensFirst != opensSecond) return opensFirst ? 0 : 1;
    }
    return -1;
}

bool StorageService_FileSplit::TidyFolder() {
    const std::int64_t upTo = m_unnamedNodeFilesUpTo.load();
    if (upTo == 0) return false;  // the database record is not loaded yet
    if (upTo > 0) RemoveUnnamedNodeFiles(upTo);
    return true;
}

void StorageService_FileSplit::RemoveUnnamedNodeFiles(std::int64_t upTo) {
    // What the records on disk lead to. Under the flush lock no flush writes
    // meanwhile, and a node made since the open has an id above upTo.
    std::unordered_set<std::int64_t> named;
    std::vector<std::int64_t> pending;
    auto collect = [&](const JsonValue& record) {
        const JsonValue* childs = record.IsObject() ? record.Find(KeyDefine::listChild) : nullptr;
        if (!childs || !childs->IsObject()) return;
        for (const auto& [key, entry] : childs->Members()) {
            const JsonValue* id = entry.IsObject() ? entry.Find(KeyDefine::nodeId) : nullptr;
            if (!id) continue;
            const std::int64_t nodeId = RecordNumbers::ReadAsInt64(*id);
            if (nodeId > 0 && named.insert(nodeId).second) pending.push_back(nodeId);
        }
    };
    auto read = [&](const std::string& path) -> std::optional<JsonValue> {
        std::string error;
        auto bytes = ReadBytes(path, &error);
        if (!bytes || bytes->empty()) return std::nullopt;
        return DecodeRecord(*bytes, m_dbPassBytes, &error);
    };
    auto record = read(m_filePathDatabase);
    if (!record) return;  // changed since the open and no longer clean: keep everything
    collect(*record);
    while (!pending.empty()) {
        const std::int64_t id = pending.back();
        pending.pop_back();
        const std::string path = GetFilePath_Node(id);
        if (!platform::FileSystem::FileExists(path)) {
            if (id > upTo) continue;  // made since the open, not written yet
            return;                   // a named record is missing: what lies below it may be all that is left
        }
        auto node = read(path);
        if (!node) return;  // damaged: its first use keeps it aside; until then keep everything
        collect(*node);
    }
    int removed = 0;
    for (const auto& file : platform::FileSystem::ListFiles(m_rootFolderPath)) {
        const std::int64_t id = NodeFileId(fs::path(file).filename().string());
        if (id <= 0 || id > upTo || named.count(id)) continue;
        std::string error;
        if (platform::FileSystem::DeleteFile(file, &error))
            ++removed;
        else
            Log::Error("A node file that no record names could not be removed: " + error);
    }
    if (removed > 0) Log::Info("Removed " + std::to_string(removed) + " node files that no record names");
}

std::optional<JsonValue> StorageService_FileSplit::LoadDatabaseDataJson(StoredDatabase& database) {
    std::lock_guard<std::recursive_mutex> lock(database.Mutex());
    std::optional<JsonValue> record;
    bool fromBackup = false;
    const bool mainExists = platform::FileSystem::FileExists(m_filePathDatabase);
    const bool backupExists = platform::FileSystem::FileExists(platform::BackupPath(m_filePathDatabase));
    if (mainExists || backupExists) record = LoadRecordFile(m_filePathDatabase, true, &fromBackup);
    // Node files may carry ids above the record's sequence (written before a
    // database record that a kill stopped, or left when the record was lost):
    // the sequence must cover them so they are never handed out and overwritten.
    const std::int64_t maxId = HighestNodeFileId();
    if (!m_databaseLoaded) {
        m_databaseLoaded = true;
        // Node files that no record names are removed only after a clean read:
        // after a fallback, or beside anything kept aside, they may be all that
        // is left of a record.
        bool clean = record && !fromBackup && record->IsObject();
        for (const auto& file : platform::FileSystem::ListFiles(m_rootFolderPath))
            if (fs::path(file).filename().string().find(".corrupt-") != std::string::npos) clean = false;
        m_unnamedNodeFilesUpTo.store(clean && !m_passwordSetAside ? std::max<std::int64_t>(maxId, 1) : -1);
    }
    if (maxId <= SGConstant::defaultNodeIdSeq) return record;
    if (!record || !record->IsObject() || record->Count() == 0) {
        JsonValue fresh = JsonValue::MakeObject();
        fresh.Add(std::string(KeyDefine::nodeIdSequence), JsonValue::MakeInteger(maxId));
        fresh.Add(std::string(KeyDefine::childKeySeq),
                  JsonValue::MakeInteger(SGConstant::defaultChildKeySeq));
        fresh.Add(std::string(KeyDefine::listChild), JsonValue::MakeObject());
        Log::Warning("Node id sequence raised above the node files present: " + std::to_string(maxId));
        return fresh;
    }
    const JsonValue* seq = record->Find(KeyDefine::nodeIdSequence);
    if (seq && RecordNumbers::ReadAsInt64(*seq) >= maxId) return record;
    JsonValue patched = JsonValue::MakeObject();
    if (!seq) patched.Add(std::string(KeyDefine::nodeIdSequence), JsonValue::MakeInteger(maxId));
    for (const auto& [name, value] : record->Members()) {
        if (name == KeyDefine::nodeIdSequence)
            patched.Add(name, JsonValue::MakeInteger(maxId));
        else
            patched.Add(name, value);
    }
    Log::Warning("Node id sequence raised above the node files present: " + std::to_string(maxId));
    return patched;
}

std::optional<JsonValue> StorageService_FileSplit::LoadNodeDataJson(StoredNode& node) {
    if (!node.HasNodeId()) throw std::runtime_error("Không thể load dataJson cho node không có nodeId");
    std::int64_t id = node.NodeId();
    if (m_database) {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        return LoadNodeDataJsonNoLock(id);
    }
    return LoadNodeDataJsonNoLock(id);
}

std::optional<JsonValue> StorageService_FileSplit::LoadNodeDataJsonNoLock(std::int64_t nodeId) {
    const std::string path = GetFilePath_Node(nodeId);
    if (!platform::FileSystem::FileExists(path)) {
        Log::Warning("Save file missing, the node starts empty: " + path);
        return std::nullopt;
    }
    return LoadRecordFile(path, false);
}

}  // namespace Morvane::SaveGameSystem
