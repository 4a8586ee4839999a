/*
 * Carries out a node's lazy loading, child creation, typed reads and writes, deletion and
 * conversion to and from records. A node's value and type are entered in its holder's record,
 * while its children and key sequence go into its own record, which needs a node id above zero;
 * this split decides which record each change marks. The first access that needs children runs
 * InitializeIfNot, which loads the stored record and passes it to FromJsonNodeInternal. Methods
 * lock again inside one another, so they depend on the lock being reentrant.
 */
#include "savegame/tree/SGNode.h"

#include "platform/core/Log.h"
#include "platform/values/ValueErrors.h"
#include "savegame/record/RecordNumbers.h"
#include "savegame/record/SGConstant.h"
#include "savegame/storage/StorageService.h"
#include "savegame/tree/Database.h"

namespace Morvane::SaveGameSystem {

namespace {

// These patterns serve both the setters that write the text and the getters that parse it, so
// after a change here, texts already stored in the old form would no longer match.
constexpr const char* kDateTimeFormat = "dd-MM-yyyy HH:mm:ss";
constexpr const char* kDateFormat = "dd-MM-yyyy";
constexpr const char* kTimeFormat = "HH:mm:ss";

// The noreturn mark lets GetString and ReadNumber end a switch case with this call, without a
// break and without falling into the next case.
[[noreturn]] void ThrowNotPrimitive() {
    throw SGNodeValueError("Node value is not primitive");
}
[[noreturn]] void ThrowNotNumber() {
    throw SGNodeValueError("Node value is not number");
}
[[noreturn]] void ThrowNotString() {
    throw SGNodeValueError("Node value is not string");
}
[[noreturn]] void ThrowNotProgrammed(NodeType type) {
    throw SGNodeValueError("Not programmed for this value type yet: " +
                           std::to_string(static_cast<std::int32_t>(type)));
}

// Truncation toward zero of a decimal into 32 bits; outside the range an overflow error.
std::int32_t DecimalToInt32(const platform::Decimal& d) {
    return d.ToInt32();
}

// Tries the patterns in the given order and returns the first match. From GetDateTime,
// "14-03-2021" fails the date-time pattern and is then read by the date pattern.
platform::DateTime ParseDate(const std::string& text, const char* first, const char* second,
                             const char* third) {
    for (const char* pattern : {first, second, third})
        if (auto parsed = platform::DateTime::TryParseExact(text, pattern)) return *parsed;
    throw platform::FormatError("String was not recognized as a valid DateTime.");
}

// The four stored number forms' conversions to one getter's type, one
// callable per form (Int and Bool share the int form).
template <class... F>
struct Conversions : F... {
    using F::operator()...;
};
// Lets the getters write Conversions convert{...} and have the lambda types deduced. Overload
// resolution then picks the lambda whose parameter type is that of the stored field.
template <class... F>
Conversions(F...) -> Conversions<F...>;

}  // namespace

// Whether the node is top-level is decided by parent here, and m_root stays empty; pass a null
// parent for a node that is its own root.
SGNode::SGNode(std::string key, const std::shared_ptr<Database>& database, const SGNodePtr& parent,
               NodeType nodeType, std::int64_t nodeId)
    : m_key(std::move(key)),
      m_nodeType(nodeType),
      m_nodeId(nodeId),
      m_database(database),
      m_parent(parent),
      m_isTopLevel(parent == nullptr) {}

// Root comes before parent, and both have the same type, so swapped arguments still compile. The
// links to database, root and parent are weak: ownership runs downward through the child map, and
// strong links up would form cycles.
SGNode::SGNode(std::string key, const std::shared_ptr<Database>& database, const SGNodePtr& root,
               const SGNodePtr& parent, NodeType nodeType, std::int64_t nodeId)
    : m_key(std::move(key)),
      m_nodeType(nodeType),
      m_nodeId(nodeId),
      m_database(database),
      m_root(root),
      m_parent(parent),
      m_isTopLevel(root == nullptr) {}

// Needs the node to be owned by a shared_ptr. For a child the result is empty once the root has
// been destroyed.
SGNodePtr SGNode::Root() {
    if (m_isTopLevel) return shared_from_this();
    return m_root.lock();
}

NodeType SGNode::GetNodeType() const {
    auto g = Lock();
    return m_nodeType;
}

// Changes only the type, leaving the value fields alone and marking no record. An Int node holding
// 5 switched to Bool reads as true, since both use m_intValue; switched to Long it reads
// m_longValue instead.
void SGNode::SetNodeType(NodeType type) {
    auto g = Lock();
    m_nodeType = type;
}

std::int64_t SGNode::NodeId() const {
    auto g = Lock();
    return m_nodeId;
}

void SGNode::SetNodeId(std::int64_t nodeId) {
    auto g = Lock();
    m_nodeId = nodeId;
}

// Counts the ancestors: 0 for a top-level node, 1 for its child. The walk also stops at a parent
// that no longer exists.
int SGNode::Depth() const {
    int depth = 0;
    for (SGNodePtr parent = Parent(); parent; parent = parent->Parent()) ++depth;
    return depth;
}

bool SGNode::IsDeleted() const {
    auto g = Lock();
    return m_isDeleted;
}

std::int64_t SGNode::ChildKeySeq() {
    auto g = Lock();
    InitializeIfNot();
    return m_childKeySeq;
}

// Neither loads nor marks a record. On a node that is not yet initialized, the later load assigns
// the sequence again.
void SGNode::SetChildKeySeq(std::int64_t value) {
    auto g = Lock();
    m_childKeySeq = value;
}

// Does nothing for a node without a positive id, because such a node has no record of its own.
void SGNode::MarkOwnRecord() {
    if (auto db = m_database.lock()) {
        if (m_nodeId > 0) db->ReportNodeChanged(*this);
    }
}

// A top-level node's entry is in the database record, any other node's in its parent's record. If
// that owner is gone, nothing is marked.
void SGNode::MarkHolderRecord() {
    auto db = m_database.lock();
    if (!db) return;
    if (m_isTopLevel) {
        db->ReportDatabaseChanged();
    } else if (auto parent = m_parent.lock()) {
        db->ReportNodeChanged(*parent);
    }
}

void SGNode::InitializeIfNot() {
    auto g = Lock();
    if (m_isInitialized) return;
    if (m_nodeId > 0 && g.database) {
        // The initialized flag must still be false here, since FromJsonNodeInternal refuses an
        // initialized node. Passing false keeps a plain load from marking records as changed.
        std::optional<JsonValue> record = g.database->GetStorageService().LoadNodeDataJson(*this);
        FromJsonNodeInternal(record, false);
    } else {
        SetupDefault();
    }
    m_isInitialized = true;
}

// Does not check for an existing key and marks no record: the caller looks the key up first, holds
// the lock and reports the change.
SGNodePtr SGNode::CreateChild(const std::string& key, NodeType type, std::int64_t nodeId) {
    auto root = Root();
    auto child =
        std::make_shared<SGNode>(key, m_database.lock(), root, SGNodePtr(shared_from_this()), type, nodeId);
    AddChildInternal(child);
    return child;
}

SGNodePtr SGNode::operator[](std::string_view childKey) {
    if (childKey.empty()) {
        platform::Log::Error("Child key cannot empty");
        return nullptr;
    }
    auto g = Lock();
    if (!m_isInitialized) InitializeIfNot();  // the lock is held: a plain test is enough
    if (m_nodeId <= 0) {
        // A value node without its own record: it becomes an object node under a new node id.
        if (!g.database) throw std::logic_error("The node's database no longer exists");
        // The database is initialized before its sequence is read. With m_nodeIdSeq at 41, this
        // node takes id 42.
        g.database->InitializeIfNot();
        std::int64_t newId = g.database->m_nodeIdSeq + 1;
        m_nodeId = newId;
        m_nodeType = NodeType::Object;
        g.database->TryBindNodeId(newId);
        auto it = m_dictChildNode.find(childKey);
        SGNodePtr child = it != m_dictChildNode.end()
                              ? it->second
                              : CreateChild(std::string(childKey), NodeType::Undefined, 0);
        g.database->IncreaseNodeIdSeq();
        // Two records change: the holder's, because this node's entry now has a new type and id,
        // and this node's own, because it has a child to store. The id must already be set by now.
        MarkHolderRecord();
        g.database->ReportNodeChanged(*this);
        return child;
    }
    // A node with an id can have another type after a setter such as SetInt. Setters leave the
    // children in place, so they are reachable again once the type is back to Object.
    if (m_nodeType != NodeType::Object) {
        m_nodeType = NodeType::Object;
        MarkHolderRecord();
    }
    auto it = m_dictChildNode.find(childKey);
    if (it != m_dictChildNode.end()) return it->second;
    // Even a read of a missing key gets here and marks the record changed; TryGetChild looks
    // without creating.
    SGNodePtr child = CreateChild(std::string(childKey), NodeType::Undefined, 0);
    MarkOwnRecord();
    return child;
}

// Goes through the holder so that its child containers are updated too, which DeleteInternal on
// this node alone would not do.
void SGNode::Delete() {
    if (auto parent = m_parent.lock()) {
        parent->DeleteChild(m_key);
    } else if (m_isTopLevel) {
        if (auto db = m_database.lock()) db->DeleteChild(m_key);
    }
}

void SGNode::DeleteInternal() {
    auto g = Lock();
    if (m_isDeleted) return;
    // Children must be loaded before deletion, otherwise descendants that have their own records
    // would not be marked. Deleting a node can therefore load its whole subtree.
    InitializeIfNot();
    if (!m_dictChildNode.empty()) {
        for (auto& [key, child] : m_dictChildNode) child->DeleteInternal();
        // The map owns the nodes that m_listChildNode points to, so all three containers are
        // emptied together. The version step makes a running enumerator throw on its next step.
        m_dictChildNode.clear();
        m_listChildKey.clear();
        m_listChildNode.clear();
        ++m_childVersion;
        m_isDeleted = true;
        MarkOwnRecord();
    } else {
        m_isDeleted = true;
        MarkOwnRecord();  // only a node with a node id has a file to remove
    }
}

// ---- typed getters ----

std::string SGNode::GetString(const std::string& defaultValue) const {
    auto g = Lock();
    // Numbers are not turned into text: a node holding Int 5 throws. A stored empty string is
    // returned as it is, not replaced by the default.
    switch (m_nodeType) {
        case NodeType::Undefined:
            return defaultValue;
        case NodeType::Object:
            ThrowNotString();
        case NodeType::String:
            return m_stringValue;
        default:
            ThrowNotString();
    }
}

std::string SGNode::ReadString() const {
    return GetString("");
}

template <class T, class Convert>
T SGNode::ReadNumber(T defaultValue, Convert convert) const {
    auto g = Lock();
    switch (m_nodeType) {
        case NodeType::Undefined:
            return defaultValue;
        case NodeType::Object:
            ThrowNotPrimitive();
        case NodeType::String:
            ThrowNotNumber();
        case NodeType::Int:
        case NodeType::Bool:
            return convert(m_intValue);
        case NodeType::Float:
            return convert(m_floatValue);
        case NodeType::Long:
            return convert(m_longValue);
        case NodeType::Decimal:
            return convert(m_decimalValue);
    }
    // Reached only with a type value that none of the cases handles.
    ThrowNotProgrammed(m_nodeType);
}

// Values that do not fit are treated by stored form: a float saturates, a decimal throws, and a
// long wraps, so 4294967301 (2^32 + 5) gives 5.
std::int32_t SGNode::GetInt(std::int32_t defaultValue) const {
    const Conversions convert{
        [](std::int32_t v) { return v; },
        [](float v) { return RecordNumbers::SaturateToInt32(v); },
        [](std::int64_t v) {  // keeps the low 32 bits
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        },
        [](const platform::Decimal& v) { return DecimalToInt32(v); },
    };
    return ReadNumber(defaultValue, convert);
}

std::int64_t SGNode::GetLong(std::int64_t defaultValue) const {
    const Conversions convert{
        [](std::int32_t v) { return v; },
        [](float v) { return RecordNumbers::SaturateToInt64(v); },
        [](std::int64_t v) { return v; },
        [](const platform::Decimal& v) { return v.ToInt64(); },
    };
    return ReadNumber(defaultValue, convert);
}

// Large integers can lose precision: Int 16777217 comes back as 16777216.
float SGNode::GetFloat(float defaultValue) const {
    const Conversions convert{
        [](std::int32_t v) { return static_cast<float>(v); },
        [](float v) { return v; },
        [](std::int64_t v) { return static_cast<float>(v); },
        // rounded once, not through double
        [](const platform::Decimal& v) { return v.ToFloat(); },
    };
    return ReadNumber(defaultValue, convert);
}

platform::Decimal SGNode::GetDecimal(const platform::Decimal& defaultValue) const {
    const Conversions convert{
        [](std::int32_t v) { return platform::Decimal(v); },
        // rounded to 7 significant digits
        [](float v) { return platform::Decimal::FromFloat(v); },
        [](std::int64_t v) { return platform::Decimal(v); },
        [](const platform::Decimal& v) { return v; },
    };
    return ReadNumber(defaultValue, convert);
}

// A decimal is truncated to an integer first, so 0.5 gives false, and one outside the 32-bit range
// throws. A long is compared whole: 4294967296 is true here although GetInt gives 0 for it.
bool SGNode::GetBool(bool defaultValue) const {
    const Conversions convert{
        [](std::int32_t v) { return v != 0; },
        [](float v) { return RecordNumbers::SaturateToInt32(v) != 0; },
        [](std::int64_t v) { return v != 0; },
        [](const platform::Decimal& v) { return DecimalToInt32(v) != 0; },
    };
    return ReadNumber(defaultValue, convert);
}

// The default covers both an Undefined node and a stored empty text. A node holding a number
// throws SGNodeValueError, from GetString.
platform::DateTime SGNode::GetDateTime(platform::DateTime defaultValue) const {
    std::string text = ReadString();
    if (text.empty()) return defaultValue;
    return ParseDate(text, kDateTimeFormat, kDateFormat, kTimeFormat);
}

platform::DateTime SGNode::GetDate(platform::DateTime defaultValue) const {
    std::string text = ReadString();
    if (text.empty()) return defaultValue;
    return ParseDate(text, kDateFormat, kDateTimeFormat, kTimeFormat).Date();
}

// Unlike GetDate, this does not cut the result down: a text with date and time keeps its date
// part, which EqualsTime ignores.
platform::DateTime SGNode::GetTime(platform::DateTime defaultValue) const {
    std::string text = ReadString();
    if (text.empty()) return defaultValue;
    return ParseDate(text, kTimeFormat, kDateTimeFormat, kDateFormat);
}

bool SGNode::EqualsTime(platform::DateTime other) const {
    platform::DateTime mine = GetTime();
    return mine.Hour() == other.Hour() && mine.Minute() == other.Minute() && mine.Second() == other.Second();
}

// ---- setters ----

void SGNode::SetString(std::string value) {
    auto g = Lock();
    m_nodeType = NodeType::String;
    m_stringValue = std::move(value);
    MarkHolderRecord();
}

void SGNode::SetInt(std::int32_t value) {
    auto g = Lock();
    m_nodeType = NodeType::Int;
    m_intValue = value;
    MarkHolderRecord();
}

void SGNode::SetFloat(float value) {
    auto g = Lock();
    m_nodeType = NodeType::Float;
    m_floatValue = value;
    MarkHolderRecord();
}

void SGNode::SetLong(std::int64_t value) {
    auto g = Lock();
    m_nodeType = NodeType::Long;
    m_longValue = value;
    MarkHolderRecord();
}

void SGNode::SetDecimal(const platform::Decimal& value) {
    auto g = Lock();
    m_nodeType = NodeType::Decimal;
    m_decimalValue = value;
    MarkHolderRecord();
}

void SGNode::SetBool(bool value) {
    auto g = Lock();
    m_nodeType = NodeType::Bool;
    // Shares the int field, so GetInt on this node gives 1 or 0.
    m_intValue = value ? 1 : 0;
    MarkHolderRecord();
}

// The value is kept as text with whole seconds, so fractions of a second are lost and the node's
// type becomes String.
void SGNode::SetDateTime(platform::DateTime value) {
    SetString(value.ToString(kDateTimeFormat));
}
void SGNode::SetDate(platform::DateTime value) {
    SetString(value.ToString(kDateFormat));
}
void SGNode::SetTime(platform::DateTime value) {
    SetString(value.ToString(kTimeFormat));
}

// ---- records ----

RecordSnapshot SGNode::TakeRecordSnapshot() {
    auto g = Lock();
    // Without loaded children there is nothing to copy, so the stored record is returned as read,
    // and the node stays uninitialized.
    if (!m_isInitialized) {
        platform::Log::Warning("Chưa initialize, to json sẽ lấy từ disk");
        platform::Log::Info("NodeId: " + std::to_string(m_nodeId));
        platform::Log::Info("Key: " + m_key);
        if (!g.database) return RecordSnapshot::Stored(std::nullopt);
        return RecordSnapshot::Stored(g.database->GetStorageService().LoadNodeDataJson(*this));
    }
    RecordSnapshot snapshot = RecordSnapshot::Node(m_childKeySeq);
    SnapshotChildren(snapshot);
    return snapshot;
}

std::optional<JsonValue> SGNode::ToJsonNode() {
    auto g = Lock();
    return TakeRecordSnapshot().Build();
}

void SGNode::SetupDefault() {
    auto g = Lock();
    SetupDefaultChildren();
}

void SGNode::FromJsonNodeInternal(const std::optional<JsonValue>& record, bool setChanged) {
    auto g = Lock();
    // A record can only fill a node that has not been initialized. Any earlier call that loads it,
    // such as ChildKeySeq, makes this log an error and leave the node unchanged.
    if (m_isInitialized) {
        platform::Log::Error("Do thời gian có hạn nên tính năng này hiện tại chỉ ở mức dùng để init");
        return;
    }
    if (!record || record->Count() == 0) {
        SetupDefault();
    } else {
        const JsonValue* seq = record->Find(KeyDefine::childKeySeq);
        m_childKeySeq = seq ? RecordNumbers::ReadAsInt64(*seq) : SGConstant::defaultChildKeySeq;
        ReadChildren(*record, g.database, SGNodePtr(shared_from_this()), Root());
    }
    m_isInitialized = true;
    // Both are marked because the node's entry and its children may differ from what is stored;
    // the second call has no effect without a node id.
    if (setChanged) {
        MarkHolderRecord();
        MarkOwnRecord();
    }
}

}  // namespace Morvane::SaveGameSystem
