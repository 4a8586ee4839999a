/*
 * Runs the root of a save tree: it loads the database record on first use, hands out top-level
 * nodes by key and passes changes to the storage back-end. Readers go through InitializeIfNot,
 * which fetches the record and gives it to FromJsonNodeInternal, and ReadChildren builds the nodes
 * from there. Changes travel the other way through ReportDatabaseChanged and ReportNodeChanged,
 * and the record leaves as a snapshot. One reentrant mutex covers the sequences, the bound ids and
 * the children, while the closed state is atomic so it can be tested without that lock.
 */
#include "savegame/tree/Database.h"

#include <limits>
#include <stdexcept>

#include "platform/core/Log.h"
#include "savegame/record/RecordNumbers.h"
#include "savegame/record/SGConstant.h"
#include "savegame/storage/StorageService.h"

namespace Morvane::SaveGameSystem {

Database::Database(std::string databaseId, std::unique_ptr<StorageService> storageService)
    : m_databaseId(std::move(databaseId)), m_storageService(std::move(storageService)) {}

Database::~Database() {
    // A database dropped without CloseDatabase still stops its writer before
    // the tree it reads goes away.
    if (!m_isDatabaseClosed.exchange(true) && m_storageService) {
        try {
            m_storageService->CloseService();
        } catch (const std::exception& e) {
            // An exception leaving a destructor would end the program, so a failed stop is logged
            // here.
            platform::Log::Exception(e.what());
        }
    }
}

std::int64_t Database::NodeIdSeq() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    InitializeIfNot();
    return m_nodeIdSeq;
}

// Neither loads nor reports a change. A value set before the first load is replaced when the
// record is read.
void Database::SetNodeIdSeq(std::int64_t value) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_nodeIdSeq = value;
}

std::int64_t Database::ChildKeySeq() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    InitializeIfNot();
    return m_childKeySeq;
}

void Database::SetChildKeySeq(std::int64_t value) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_childKeySeq = value;
}

void Database::OpenDatabase() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // The back-end comes first because InitializeIfNot reads the record through it.
        m_storageService->OpenService(*this);
        InitializeIfNot();
    }
    // Outside the lock, so that the lock order stays stream first, database second.
    m_storageService->AfterOpenService();
}

void Database::CloseDatabase() {
    // The exchange lets one caller through, even when two threads close at once, and the
    // destructor tests the same flag.
    if (m_isDatabaseClosed.exchange(true)) return;
    m_storageService->CloseService();
}

void Database::SaveAllChangesImmediately() {
    if (m_isDatabaseClosed.load()) {
        platform::Log::Error("Cannot save because database closed");
        return;
    }
    m_storageService->SaveAllChangesImmediately();
}

bool Database::IsStorageServiceHasRunningProcess() {
    return m_storageService->HasRunningProcess();
}

bool Database::HasChangesNeedWriteToStorage() {
    return m_storageService->HasChangesNeedWriteToStorage();
}

void Database::InitializeIfNot() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_isInitialized) return;
    // If the load throws, the flag stays false and the next access tries again.
    std::optional<JsonValue> record = m_storageService->LoadDatabaseDataJson(*this);
    FromJsonNodeInternal(record, false);
    m_isInitialized = true;
}

void Database::IncreaseNodeIdSeq() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    InitializeIfNot();
    // Tested before the increment because signed overflow is undefined; on the throw the sequence
    // keeps its value.
    if (m_nodeIdSeq == std::numeric_limits<std::int64_t>::max())
        throw std::overflow_error("Node id sequence exhausted");
    ++m_nodeIdSeq;
    ReportDatabaseChanged();
}

bool Database::TryBindNodeId(std::int64_t nodeId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_boundNodeIds.insert(nodeId).second;
}

void Database::ReportDatabaseChanged() {
    // The exchange runs only once the database is closed, so an open database does not use up the
    // single log. ReportNodeChanged shares the flag: one message covers both kinds of change.
    if (m_isDatabaseClosed.load() && !m_closedChangeLogged.exchange(true))
        platform::Log::Error("Database closed, changes are kept in memory only: " + m_databaseId);
    m_storageService->SetDatabaseChanged(*this);
}

void Database::ReportNodeChanged(SGNode& node) {
    if (m_isDatabaseClosed.load() && !m_closedChangeLogged.exchange(true))
        platform::Log::Error("Database closed, changes are kept in memory only: " + m_databaseId);
    m_storageService->SetNodeChanged(node);
}

SGNodePtr Database::operator[](std::string_view childKey) {
    if (childKey.empty()) {
        platform::Log::Error("Child key cannot empty");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_isInitialized) InitializeIfNot();  // the lock is held: a plain test is enough
    auto it = m_dictChildNode.find(childKey);
    if (it != m_dictChildNode.end()) return it->second;
    SGNodePtr node =
        std::make_shared<SGNode>(std::string(childKey), shared_from_this(), SGNodePtr(), NodeType::Undefined);
    // Added before the report, so the tree already holds the node when the back-end hears of the
    // change.
    AddChildInternal(node);
    ReportDatabaseChanged();
    return node;
}

bool Database::TryGetChild(SGNodePtr& childNode, std::initializer_list<std::string_view> childKeys) {
    return PathLookup(childNode, childKeys.begin(), childKeys.size(), false);
}

RecordSnapshot Database::TakeRecordSnapshot() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Before the first load the members hold no real data, so the stored record is passed on
    // instead of an empty tree.
    if (!m_isInitialized) {
        platform::Log::Error("Chưa initialized, to json sẽ lấy từ disk");
        return RecordSnapshot::Stored(m_storageService->LoadDatabaseDataJson(*this));
    }
    RecordSnapshot snapshot = RecordSnapshot::Database(m_nodeIdSeq, m_childKeySeq);
    SnapshotChildren(snapshot);
    return snapshot;
}

std::optional<JsonValue> Database::ToJsonNode() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The build runs under the lock here; a caller wanting a short lock takes the snapshot and
    // builds it later.
    return TakeRecordSnapshot().Build();
}

void Database::SetupDefault() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_nodeIdSeq = SGConstant::defaultNodeIdSeq;
    SetupDefaultChildren();
}

void Database::FromJsonNodeInternal(const std::optional<JsonValue>& record, bool setChanged) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A loaded tree is kept as it is: nodes already handed out stay valid and the new record is
    // ignored.
    if (m_isInitialized) {
        platform::Log::Error("Do thời gian có hạn nên tính năng này hiện tại chỉ ở mức dùng để init");
        return;
    }
    if (!record || record->Count() == 0) {
        SetupDefault();
    } else {
        const JsonValue* seq = record->Find(KeyDefine::nodeIdSequence);
        m_nodeIdSeq = seq ? RecordNumbers::ReadAsInt64(*seq) : SGConstant::defaultNodeIdSeq;
        // A stored sequence below the default is raised to it, since ids up to the default are not
        // accepted for nodes.
        if (m_nodeIdSeq < SGConstant::defaultNodeIdSeq) m_nodeIdSeq = SGConstant::defaultNodeIdSeq;
        const JsonValue* keySeq = record->Find(KeyDefine::childKeySeq);
        m_childKeySeq = keySeq ? RecordNumbers::ReadAsInt64(*keySeq) : SGConstant::defaultChildKeySeq;
        // Comes after the sequence is set, because ReadChildren refuses node ids above
        // m_nodeIdSeq.
        ReadChildren(*record, shared_from_this(), SGNodePtr(), SGNodePtr());
    }
    m_isInitialized = true;
    if (setChanged) ReportDatabaseChanged();
}

// ---- handles ----

SGNodePtr SGNodePtr::operator[](std::string_view childKey) const {
    // Lets a chain of lookups carry a null through: in database[""]["b"] the empty key gives null,
    // and the second step returns null instead of dereferencing it.
    if (!*this) return nullptr;
    return (*get())[childKey];
}

SGNodePtr DatabasePtr::operator[](std::string_view childKey) const {
    if (!*this) return nullptr;
    return (*get())[childKey];
}

}  // namespace Morvane::SaveGameSystem
