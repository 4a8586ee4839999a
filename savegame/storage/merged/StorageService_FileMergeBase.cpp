/*
 * Holds a whole database's records in memory as encoded strings and mirrors them to one file.
 * Opening decodes that file, or its backup, into the content; loads then read from memory and
 * never go back to the disk. A flush turns the marked records into new strings, puts them into the
 * content and rewrites the file from it. Snapshots are taken under the database lock, while
 * building, encoding and disk writes run outside it. The database lock is never requested while
 * the content lock is held, because loads take the two in the opposite order.
 */
#include "savegame/storage/merged/StorageService_FileMergeBase.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileSystem.h"
#include "savegame/record/JsonReader.h"
#include "savegame/record/JsonWriter.h"
#include "savegame/storage/StorageFolder.h"

namespace Morvane::SaveGameSystem {

using platform::Log;
using Security::SGAesEncrypt;

// ---- content ----

const std::string* MergedContent::Find(const std::string& name) const {
    // The pointer leads into m_entries, so it holds only until the next Set or Remove; callers
    // that share the content copy the value before they release the lock.
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

void MergedContent::Set(const std::string& name, std::string value) {
    auto it = m_index.find(name);
    if (it != m_index.end()) {
        m_entries[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's position, so the index must be filled first:
    // the first name gets 0, the second 1.
    m_index.emplace(name, m_entries.size());
    m_entries.emplace_back(name, std::move(value));
}

bool MergedContent::Remove(const std::string& name) {
    auto it = m_index.find(name);
    if (it == m_index.end()) return false;
    const std::size_t at = it->second;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    m_index.erase(it);
    // Erasing moves the later entries down by one, and their index positions must follow. With a,
    // b, c at 0, 1, 2, removing b leaves c at 1; a stale 2 would point past the end.
    for (auto& [key, position] : m_index)
        if (position > at) --position;
    return true;
}

// Nothing is escaped, so a comma in a name or value would shift every later pair. The pair-text
// layouts store Base64 values, and the record names are "db" and "n.<id>", so none occurs. Entries
// db=QQ== and n.5=Qg== give "db,QQ==,n.5,Qg==".
std::string StorageService_FileMergeBase::ParseDictToString(const MergedContent& content) {
    std::string out;
    for (const auto& [name, value] : content.Entries()) {
        if (!out.empty()) out += ',';
        out += name;
        out += ',';
        out += value;
    }
    return out;
}

MergedContent StorageService_FileMergeBase::ParseTextToDictionary(const std::string& text) {
    MergedContent content;
    // Without this return the loop would find one empty piece, an odd count, and an empty content
    // would fail to parse.
    if (text.empty()) return content;
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // The piece after the last comma counts even when it is empty: "a,1,b," gives a, 1, b and "",
    // so b gets an empty value.
    for (;;) {
        std::size_t comma = text.find(',', from);
        pieces.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (pieces.size() % 2 != 0) throw std::runtime_error("Số lượng phần tử không chẵn -> check lại");
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        // Set would silently replace the earlier value, so a repeated name has to be caught before
        // it.
        if (content.Find(pieces[i]))
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        pieces[i]);
        content.Set(pieces[i], pieces[i + 1]);
    }
    return content;
}

std::string StorageService_FileMergeBase::ContentToBase64(const std::string& text) {
    return platform::Base64Encode(std::string_view(text));
}

std::string StorageService_FileMergeBase::Base64ToContent(const std::string& base64) {
    auto bytes = platform::Base64Decode(base64);
    if (!bytes) throw std::runtime_error("The input is not a valid Base-64 string");
    return std::string(bytes->begin(), bytes->end());
}

std::string StorageService_FileMergeBase::NodeRecordName(std::int64_t nodeId) {
    return StorageFolder::FillFormat(nodeFileNameFormatNoExtension, std::to_string(nodeId));
}

// DecodeValue must mirror this case by case, since a file can be read back only under the layout
// that wrote it.
std::string StorageService_FileMergeBase::EncodeValue(const std::string& recordText) const {
    switch (m_layout.value) {
        case MergedLayout::Value::RecordText:
            return recordText;
        case MergedLayout::Value::Encrypted:
            return SGAesEncrypt::EncryptString(recordText, m_dbPassBytes);
        case MergedLayout::Value::Base64:
            return ContentToBase64(recordText);
    }
    // Reached only by a value outside the three enumerators.
    return recordText;
}

std::string StorageService_FileMergeBase::DecodeValue(const std::string& value) const {
    switch (m_layout.value) {
        case MergedLayout::Value::RecordText:
            return value;
        case MergedLayout::Value::Encrypted:
            return SGAesEncrypt::DecryptString(value, m_dbPassBytes);
        case MergedLayout::Value::Base64:
            return Base64ToContent(value);
    }
    return value;
}

std::string StorageService_FileMergeBase::ContentText(const MergedContent& content) const {
    if (m_layout.content == MergedLayout::Content::PairText) return ParseDictToString(content);
    JsonValue object = JsonValue::MakeObject();
    // The value goes in as a JSON string, not as a nested object, so even a RecordText value is
    // parsed twice on its way back: once with the file and once as a record.
    for (const auto& [name, value] : content.Entries()) object.Add(name, JsonValue::MakeString(value));
    return JsonWriter::Write(object);
}

MergedContent StorageService_FileMergeBase::ParseContent(const std::string& text) const {
    if (m_layout.content == MergedLayout::Content::PairText) return ParseTextToDictionary(text);
    MergedContent content;
    JsonValue parsed = JsonReader::Parse(text);
    if (parsed.IsString() && parsed.StringValue().empty()) return content;  // an empty text
    if (!parsed.IsObject()) throw std::runtime_error("The merged save content is not a JSON object");
    for (const auto& [name, value] : parsed.Members()) {
        if (!value.IsString()) throw std::runtime_error("The merged save record " + name + " is not a text");
        // Checked by hand because Set would let the later member win without an error.
        if (content.Find(name))
            throw std::runtime_error("The merged save record " + name + " is given twice");
        content.Set(name, value.StringValue());
    }
    return content;
}

MergedContent StorageService_FileMergeBase::ContentSnapshot() const {
    std::lock_guard<std::mutex> lock(m_contentMutex);
    return m_dictFileContent;
}

// ---- open ----

StorageService_FileMergeBase::StorageService_FileMergeBase(MergedLayout layout, StorageLocation location,
                                                           bool startWriterThread)
    : StorageService_FileBase(std::move(location),
                              {.cycle = layout.cycle,
                               .quietTicks = layout.quietTicks,
                               .maxTicks = layout.maxTicks,
                               .maxTicksInclusive = layout.maxTicksInclusive},
                              startWriterThread),
      m_layout(layout) {}

StorageService_FileMergeBase::~StorageService_FileMergeBase() {
    // The writer must stop here, not in the base destructor: by then the content and its lock are
    // destroyed, and a flush could no longer reach this class's FlushLocked.
    m_writer.Close();
}

void StorageService_FileMergeBase::OpenService(StoredDatabase& database) {
    std::lock_guard<std::recursive_mutex> lock(database.Mutex());
    // Matches the two names this storage keeps its content under, the main file and its backup.
    OpenFolder(database, m_layout.folderFormat, [](const std::string& name) {
        return name == dbFileName || name == std::string(dbFileName) + ".bak";
    });
    // The content has to be loaded before the writer starts; otherwise an early cycle could write
    // the still empty content over a good file.
    LoadContent();
    StartThreadUpdateToDisk();
}

std::optional<MergedContent> StorageService_FileMergeBase::ReadContentFile(
    const std::vector<std::uint8_t>& bytes, std::string* error) const {
    // Every failure, from decryption to a single bad record, ends as nullopt with its text in
    // error, so the caller has one case to handle.
    try {
        std::string text(bytes.begin(), bytes.end());
        if (m_layout.encryptFile) text = SGAesEncrypt::DecryptString(text, m_dbPassBytes);
        MergedContent content = ParseContent(text);
        // The file is written whole, so one damaged record means a damaged file
        // (a cut pair text, for one, still splits into pairs): every record must
        // decode, or the previous version is used instead.
        for (const auto& [name, value] : content.Entries()) {
            // The inner catch only adds the record's name to the message; the outer one rejects
            // the file.
            try {
                // The parsed value is dropped. Only whether it parses matters here, and LoadRecord
                // decodes the record again when it is asked for.
                JsonReader::Parse(DecodeValue(value));
            } catch (const std::exception& e) {
                throw std::runtime_error("record " + name + ": " + e.what());
            }
        }
        return content;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

void StorageService_FileMergeBase::LoadContent() {
    // A damaged "db.dat" must not keep the database from opening: it is kept
    // aside, and the previous version (the backup) or else an empty database is used.
    std::string error;
    MergedContent content;
    bool loaded = false;
    // Five outcomes follow: a good file is used, a damaged or an unreadable one is kept aside, a
    // zero-byte one counts as loaded but empty, and a missing one leaves loaded false without a
    // log entry. All but the first go on to try the backup.
    auto bytes = StorageFolder::ReadBytes(m_filePathDatabase, &error);
    if (bytes && !bytes->empty()) {
        if (auto read = ReadContentFile(*bytes, &error)) {
            content = std::move(*read);
            loaded = true;
        } else {
            Log::Exception(m_filePathDatabase + ": " + error);
            StorageFolder::KeepAside(m_filePathDatabase);
        }
    } else if (!bytes && platform::FileSystem::FileExists(m_filePathDatabase)) {
        // Unreadable even after the retries: kept aside before a flush can write over it.
        Log::Exception(m_filePathDatabase + ": " + error);
        StorageFolder::KeepAside(m_filePathDatabase);
    } else if (bytes) {
        loaded = true;  // zero bytes: an empty content, unless a backup holds a version
    }
    const std::string backupPath = platform::BackupPath(m_filePathDatabase).string();
    // Tells a file of zero bytes from one that decoded to no records; the second is a valid empty
    // database and must not be replaced by its backup.
    const bool mainEmpty = loaded && content.Empty() && bytes && bytes->empty();
    if ((!loaded || mainEmpty) && platform::FileSystem::FileExists(backupPath)) {
        std::string backupError;
        auto backup = StorageFolder::ReadBytes(backupPath, &backupError);
        // If the backup gives nothing either, content is still empty and the database opens as a
        // new one.
        if (backup && !backup->empty()) {
            if (auto read = ReadContentFile(*backup, &backupError)) {
                Log::Warning("Save file read from its backup: " + backupPath);
                content = std::move(*read);
                m_contentDirty.store(true);  // put a good main file back at the next flush
            } else {
                Log::Exception(backupPath + ": " + backupError);
                StorageFolder::KeepAside(backupPath);
            }
        }
    }
    // The lock is needed only for the handover, as the file was read and checked into a local.
    std::lock_guard<std::mutex> lock(m_contentMutex);
    m_dictFileContent = std::move(content);
}

// ---- loads ----

std::optional<JsonValue> StorageService_FileMergeBase::LoadRecord(const std::string& name) {
    std::string value;
    {
        // The value is copied so that decrypting and parsing run without the content lock.
        std::lock_guard<std::mutex> lock(m_contentMutex);
        const std::string* stored = m_dictFileContent.Find(name);
        if (!stored) return std::nullopt;
        value = *stored;
    }
    try {
        // A record that fails to decode gives nullopt, just as a missing one does, so the caller
        // cannot tell the two apart.
        return JsonReader::Parse(DecodeValue(value));
    } catch (const std::exception& e) {
        // The holder starts empty and its record is replaced at its next change;
        // the file as it stands is kept aside first, once.
        Log::Exception(m_filePathDatabase + " (" + name + "): " + e.what());
        std::lock_guard<std::mutex> lock(m_contentMutex);
        if (!m_damagedRecordKept && platform::FileSystem::FileExists(m_filePathDatabase)) {
            m_damagedRecordKept = true;
            StorageFolder::CopyAside(m_filePathDatabase);
        }
        // Without the database record the node records cannot be reached, and
        // their ids will be handed out again: a fresh database starts.
        if (name == dbFileNameNoExtension) m_dictFileContent = MergedContent();
        return std::nullopt;
    }
}

std::optional<JsonValue> StorageService_FileMergeBase::LoadDatabaseDataJson(StoredDatabase& database) {
    std::lock_guard<std::recursive_mutex> lock(database.Mutex());
    return LoadRecord(dbFileNameNoExtension);
}

std::optional<JsonValue> StorageService_FileMergeBase::LoadNodeDataJson(StoredNode& node) {
    // Ids of zero and below count as no id, so such a node has no record name to look up.
    if (!node.HasNodeId()) throw std::runtime_error("Không thể load datajson cho node không có nodeId");
    const std::int64_t id = node.NodeId();
    if (!m_database) return std::nullopt;
    // Taken before LoadRecord takes the content lock, which keeps the order database, then
    // content.
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    return LoadRecord(NodeRecordName(id));
}

// ---- marks ----

bool StorageService_FileMergeBase::HasRunningProcess() {
    // Only StorageService_FileMerge sets reportsRunning; for the other layouts the answer is false
    // even during a flush.
    return m_layout.reportsRunning && m_isUpdatingAllChangesToDisk.load();
}

bool StorageService_FileMergeBase::HasChangesNeedWriteToStorage() {
    // Pending marks, or content that "db.dat" does not hold yet.
    if (!m_database) return false;
    std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
    return m_databaseChanged || !m_hashSetNodeChanged.empty() || m_contentDirty.load();
}

// ---- flush ----

bool StorageService_FileMergeBase::UpdateDatabaseToDisk() {
    // Works in three stages: snapshot under the database lock, build and encode with no lock,
    // store under the content lock. The result is true only when a new value was stored.
    if (!m_database) return false;
    std::optional<RecordSnapshot> snapshot;
    {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        if (!m_databaseChanged) return false;
        try {
            snapshot = m_database->TakeRecordSnapshot();
        } catch (const std::exception& e) {
            ReportWriteFailure("build:db", std::string("building the database record: ") + e.what());
            return false;  // the mark stays: the next cycle tries again
        }
        ReportWriteSuccess("build:db");
        // Cleared in the same locked section as the snapshot, so a change made while this one is
        // being encoded sets the mark again and goes into a later flush.
        m_databaseChanged = false;
    }
    std::string value;
    try {
        std::optional<JsonValue> record = std::move(*snapshot).Build();
        // With no record to store, the content keeps what it has and the mark stays cleared.
        if (!record) return false;
        m_contentDirty.store(true);
        value = EncodeValue(JsonWriter::Write(*record));
    } catch (const std::exception& e) {
        ReportWriteFailure("encode:db", std::string("encoding the database record: ") + e.what());
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        // The mark was cleared with the snapshot, so it has to be set again for the record to be
        // retried.
        m_databaseChanged = true;
        return false;
    }
    ReportWriteSuccess("encode:db");
    std::lock_guard<std::mutex> lock(m_contentMutex);
    m_dictFileContent.Set(dbFileNameNoExtension, std::move(value));
    return true;
}

bool StorageService_FileMergeBase::UpdateNodeToDisk() {
    if (!m_database) return false;
    struct Pending {
        // Shared ownership keeps the node alive after it leaves the changed set, and lets a failed
        // one be put back.
        std::shared_ptr<StoredNode> node;
        std::string name;
        std::optional<RecordSnapshot> record;  // nullopt: the record is to be removed
        std::optional<std::string> value;
    };
    std::vector<Pending> pending;
    {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        if (m_hashSetNodeChanged.empty()) return false;
        std::vector<std::shared_ptr<StoredNode>> keep;
        for (const auto& node : m_hashSetNodeChanged) {
            const std::string name = NodeRecordName(node->NodeId());
            // A deleted node needs no snapshot; its empty record is what later tells the store
            // step to remove the name.
            if (node->IsDeleted()) {
                pending.push_back({node, name, std::nullopt, std::nullopt});
                continue;
            }
            try {
                pending.push_back({node, name, node->TakeRecordSnapshot(), std::nullopt});
                ReportWriteSuccess("build:" + name);
            } catch (const std::exception& e) {
                // One node that fails to give a snapshot does not hold up the others: it stays
                // marked while they go on.
                ReportWriteFailure("build:" + name, "building the record " + name + ": " + e.what());
                keep.push_back(node);
            }
        }
        m_hashSetNodeChanged.clear();
        for (auto& node : keep) m_hashSetNodeChanged.insert(node);
        // Set before the database lock is released, so HasChangesNeedWriteToStorage, which takes
        // the same lock, cannot find the marks gone and the content still clean.
        m_contentDirty.store(true);
    }
    std::vector<std::shared_ptr<StoredNode>> failed;
    for (auto& p : pending) {
        if (!p.record) continue;
        try {
            std::optional<JsonValue> record = std::move(*p.record).Build();
            if (!record) continue;  // never loaded and never stored
            p.value = EncodeValue(JsonWriter::Write(*record));
            ReportWriteSuccess("encode:" + p.name);
        } catch (const std::exception& e) {
            ReportWriteFailure("encode:" + p.name, "encoding the record " + p.name + ": " + e.what());
            // Only noted here and marked again below, so that the database lock is taken once for
            // all failures.
            failed.push_back(p.node);
        }
    }
    {
        // All changes go in under one lock, so a ContentSnapshot sees either none or all of them.
        std::lock_guard<std::mutex> lock(m_contentMutex);
        for (auto& p : pending) {
            // A pending entry with a record but no value, because building gave none or encoding
            // failed, matches neither branch and leaves the stored value as it was.
            if (!p.record)
                m_dictFileContent.Remove(p.name);
            else if (p.value)
                m_dictFileContent.Set(p.name, std::move(*p.value));
        }
    }
    // The content lock is released by now. Taking the database lock inside it could deadlock with
    // a load, which holds the database lock and waits for the content.
    if (!failed.empty()) {
        std::lock_guard<std::recursive_mutex> lock(m_database->Mutex());
        for (auto& node : failed) m_hashSetNodeChanged.insert(node);
    }
    // True whenever there were marked nodes, even if each of them failed, since the content was
    // already set dirty above.
    return true;
}

bool StorageService_FileMergeBase::WriteContentFile() {
    std::string text;
    {
        // Held only while the text is made; encryption and the disk write run on the copy, so
        // loads need not wait for them.
        std::lock_guard<std::mutex> lock(m_contentMutex);
        text = ContentText(m_dictFileContent);
    }
    std::string error;
    try {
        if (m_layout.encryptFile) text = SGAesEncrypt::EncryptString(text, m_dbPassBytes);
    } catch (const std::exception& e) {
        ReportWriteFailure("encode:" + m_filePathDatabase, e.what());
        return false;
    }
    // The content stays dirty on failure, so a later flush writes it again.
    if (!platform::AtomicReplace(m_filePathDatabase, std::string_view(text), {.keepBackup = true}, &error)) {
        ReportWriteFailure(m_filePathDatabase, error);
        return false;
    }
    ReportWriteSuccess(m_filePathDatabase);
    // Nothing can set the flag between taking the text and this line: beyond the open, only the
    // two update steps set it, and they run under the same flush lock.
    m_contentDirty.store(false);
    return true;
}

void StorageService_FileMergeBase::FlushLocked() {
    // Both results are stored before they are tested; calling the steps inside the condition would
    // skip the nodes whenever the database record had changed.
    const bool databaseStored = UpdateDatabaseToDisk();
    const bool nodesStored = UpdateNodeToDisk();
    // The dirty flag alone is enough for a write: it covers an earlier write that failed and
    // content restored from the backup, where no record is marked.
    if (databaseStored || nodesStored || m_contentDirty.load()) WriteContentFile();
}

}  // namespace Morvane::SaveGameSystem
