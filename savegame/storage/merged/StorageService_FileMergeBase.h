#pragma once
// The storages that keep all records of one database in a single file,
// "db.dat" in the database's folder, instead of one file per record. The
// records and their text, the password ("dbp.dat"), the change marks, the
// writer thread with its restart after a fault, the pause and quit saves and
// the close are those of the split-file storage; a layout (the four
// StorageService_FileMerge classes) says how a record is held in the merged
// content, how the content becomes text, whether the file is encrypted, and
// the writer's timing. No database uses them unless it is given one:
//   auto db = std::make_shared<Database>("0", std::make_unique<StorageService_FileMerge4>(location));
//   db->OpenDatabase();
//
// The content lives in memory for the life of the storage; a flush that
// changed it replaces "db.dat" whole by atomic replace, keeping the previous
// version as "db.dat.bak". A "db.dat" that does not read back whole (every
// record must decode) is kept aside, and the backup, or else an empty
// database, is used. A failed write is logged once and retried.
// Locks: flush, then the database's, then the content's.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "savegame/storage/StorageService_FileBase.h"

namespace Morvane::SaveGameSystem {

// Record name to stored value, in insertion order (the order of the file's text).
class MergedContent {
public:
    const std::string* Find(const std::string& name) const;
    // Replaces the value in place, or appends a new name.
    void Set(const std::string& name, std::string value);
    // False when the name was not there.
    bool Remove(const std::string& name);
    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return m_entries; }

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

// How one layout holds its records.
struct MergedLayout {
    enum class Content { JsonObject, PairText };
    // The value of a record name: the record text, its EncryptString (Base64 of
    // the AES bytes), or the Base64 of its UTF-8 bytes (not encrypted).
    enum class Value { RecordText, Encrypted, Base64 };

    const char* folderFormat;
    Content content;
    Value value;
    bool encryptFile;          // "db.dat" holds EncryptString of the content text
    std::uint64_t cycle;       // writer sleep and tick step
    std::uint64_t quietTicks;  // flush once the last change is more than this old
    std::uint64_t maxTicks;    // ... or the last flush this old
    bool maxTicksInclusive;    // "at least" instead of "more than"
    bool reportsRunning;       // HasRunningProcess tells when a writer cycle flushes
};

class StorageService_FileMergeBase : public StorageService_FileBase {
public:
    static constexpr const char* dbFileNameNoExtension = "db";
    static constexpr const char* nodeFileNameFormatNoExtension = "n.{0}";

    // Stops and joins the writer.
    ~StorageService_FileMergeBase() override;

    void OpenService(StoredDatabase& database) override;
    std::optional<JsonValue> LoadDatabaseDataJson(StoredDatabase& database) override;
    std::optional<JsonValue> LoadNodeDataJson(StoredNode& node) override;
    bool HasRunningProcess() override;
    bool HasChangesNeedWriteToStorage() override;

    const MergedLayout& Layout() const { return m_layout; }
    // "n.<id>"
    static std::string NodeRecordName(std::int64_t nodeId);
    // The merged content as it stands (a copy, under the content lock).
    MergedContent ContentSnapshot() const;

    // Pair text: name,value,name,value... in content order; "" for no entries.
    static std::string ParseDictToString(const MergedContent& content);
    // The reverse; throws for an odd number of pieces or a name given twice.
    static MergedContent ParseTextToDictionary(const std::string& text);
    // Base64 of the text's UTF-8 bytes, and back (throws for bad Base64).
    static std::string ContentToBase64(const std::string& text);
    static std::string Base64ToContent(const std::string& base64);

protected:
    // startWriterThread false: no thread; the owner steps cycles with RunWriterCycle.
    StorageService_FileMergeBase(MergedLayout layout, StorageLocation location, bool startWriterThread);

private:
    // Both update steps, then "db.dat" when the content changed. Under the flush lock.
    void FlushLocked() override;
    bool UpdateDatabaseToDisk();
    bool UpdateNodeToDisk();
    bool WriteContentFile();
    void LoadContent();
    std::optional<MergedContent> ReadContentFile(const std::vector<std::uint8_t>& bytes,
                                                 std::string* error) const;
    std::optional<JsonValue> LoadRecord(const std::string& name);
    std::string EncodeValue(const std::string& recordText) const;
    std::string DecodeValue(const std::string& value) const;
    std::string ContentText(const MergedContent& content) const;
    MergedContent ParseContent(const std::string& text) const;

    const MergedLayout m_layout;

    // Guarded by the content lock.
    mutable std::mutex m_contentMutex;
    MergedContent m_dictFileContent;
    bool m_damagedRecordKept = false;  // "db.dat" was copied aside for a damaged record

    // The content holds changes that "db.dat" does not have yet (set at a
    // snapshot, cleared by a successful write).
    std::atomic<bool> m_contentDirty{false};
};

}  // namespace Morvane::SaveGameSystem
