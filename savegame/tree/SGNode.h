#pragma once
// One node of the save tree: an object node holding children by key, or a
// value node holding one typed value (text, int, float, long, decimal, bool;
// dates as texts). Reading a missing key through the indexer creates an empty
// child, so a path always yields a node whose typed getter gives its default.
// Thread: any, under the database's reentrant lock (taken by every operation).

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/values/DateTime.h"
#include "platform/values/Decimal.h"
#include "savegame/storage/StoredRecords.h"
#include "savegame/tree/NodeType.h"
#include "savegame/tree/SGHolder.h"

namespace Morvane::SaveGameSystem {

// A typed getter used on a node of the wrong kind (a programming error).
class SGNodeValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SGNode : public SGHolder, public StoredNode, public std::enable_shared_from_this<SGNode> {
public:
    // A node that is its own root (the form used for top-level nodes).
    SGNode(std::string key, const std::shared_ptr<Database>& database, const SGNodePtr& parent,
           NodeType nodeType, std::int64_t nodeId = 0);
    // A node with the given root (the form used for children).
    SGNode(std::string key, const std::shared_ptr<Database>& database, const SGNodePtr& root,
           const SGNodePtr& parent, NodeType nodeType, std::int64_t nodeId = 0);

    const std::string& Key() const { return m_key; }
    std::shared_ptr<Database> GetDatabase() const { return m_database.lock(); }
    // The top-level node of this branch (itself for a top-level node).
    SGNodePtr Root();
    // The parent object node; empty for a top-level node.
    SGNodePtr Parent() const { return m_parent.lock(); }
    NodeType GetNodeType() const;
    void SetNodeType(NodeType type);
    std::int64_t NodeId() const override;
    void SetNodeId(std::int64_t nodeId);
    bool HasNodeId() const { return NodeId() > 0; }
    bool IsPrimitive() const { return GetNodeType() != NodeType::Object; }
    bool IsRoot() const { return m_isTopLevel; }
    bool IsDeleted() const override;
    std::shared_ptr<StoredNode> StoredSelf() override { return shared_from_this(); }
    int Depth() const override;
    // Loads first.
    std::int64_t ChildKeySeq();
    void SetChildKeySeq(std::int64_t value);

    // The child with this key, created when missing; indexing a value node turns
    // it into an object node (a new node id when it had none).
    SGNodePtr operator[](std::string_view childKey) override;
    using SGHolder::operator[];

    void InitializeIfNot() override;
    // The holder's DeleteChild of this key.
    void Delete();
    // Marks this node and its whole subtree deleted.
    void DeleteInternal();

    // Typed getters: the default for an Undefined node, else the value converted.
    // Throw SGNodeValueError for the wrong kind, platform::OverflowError out of range.
    std::string GetString(const std::string& defaultValue = "") const;
    std::int32_t GetInt(std::int32_t defaultValue = 0) const;
    float GetFloat(float defaultValue = 0) const;
    std::int64_t GetLong(std::int64_t defaultValue = 0) const;
    platform::Decimal GetDecimal(const platform::Decimal& defaultValue = platform::Decimal()) const;
    bool GetBool(bool defaultValue = false) const;
    // Dates read from the text; throw platform::FormatError for text in none of the formats.
    platform::DateTime GetDateTime(platform::DateTime defaultValue = DefaultDateTime()) const;
    platform::DateTime GetDate(platform::DateTime defaultValue = DefaultDate()) const;
    platform::DateTime GetTime(platform::DateTime defaultValue = DefaultTime()) const;

    // Setters: store the value and mark the holder's record.
    void SetString(std::string value);
    void SetInt(std::int32_t value);
    void SetFloat(float value);
    void SetLong(std::int64_t value);
    void SetDecimal(const platform::Decimal& value);
    void SetBool(bool value);
    void SetDateTime(platform::DateTime value);
    void SetDate(platform::DateTime value);
    void SetTime(platform::DateTime value);
    // Property forms: the getter without a default, and the setter.
    std::string StringValue() const { return GetString(); }
    void StringValue(std::string value) { SetString(std::move(value)); }
    std::int32_t IntValue() const { return GetInt(); }
    void IntValue(std::int32_t value) { SetInt(value); }
    float FloatValue() const { return GetFloat(); }
    void FloatValue(float value) { SetFloat(value); }
    std::int64_t LongValue() const { return GetLong(); }
    void LongValue(std::int64_t value) { SetLong(value); }
    platform::Decimal DecimalValue() const { return GetDecimal(); }
    void DecimalValue(const platform::Decimal& value) { SetDecimal(value); }
    bool BoolValue() const { return GetBool(); }
    void BoolValue(bool value) { SetBool(value); }
    platform::DateTime DateTimeValue() const { return GetDateTime(); }
    void DateTimeValue(platform::DateTime value) { SetDateTime(value); }
    platform::DateTime DateValue() const { return GetDate(); }
    void DateValue(platform::DateTime value) { SetDate(value); }
    platform::DateTime TimeValue() const { return GetTime(); }
    void TimeValue(platform::DateTime value) { SetTime(value); }

    // Hour, minute and second of GetTime() equal those of the argument.
    bool EqualsTime(platform::DateTime otherTimeValue) const;

    static platform::DateTime DefaultDateTime() { return platform::DateTime(); }
    static platform::DateTime DefaultDate() { return platform::DateTime(); }
    static platform::DateTime DefaultTime() { return platform::DateTime(); }

    // Records (the node record of an object node with a node id).
    std::optional<JsonValue> ToJsonNode() override;
    // The node record as a flat copy, for the writer to build after the lock is released.
    RecordSnapshot TakeRecordSnapshot() override;
    void FromJsonNodeInternal(const std::optional<JsonValue>& record, bool setChanged) override;
    void SetupDefault();

private:
    friend class SGHolder;
    friend class Database;
    friend class NodeTypeHandler;

    std::shared_ptr<void> KeepAlive() override { return shared_from_this(); }
    std::shared_ptr<Database> HolderDatabase() const override { return m_database.lock(); }
    void MarkOwnRecord() override;
    // Marks the record that holds this node's entry.
    void MarkHolderRecord();
    SGNodePtr CreateChild(const std::string& key, NodeType type, std::int64_t nodeId);
    std::string ReadString() const;  // under the lock
    // The typed number getters' one dispatch on the stored form: the default
    // while undefined, the wrong-kind errors, otherwise `convert` of the value.
    template <class T, class Convert>
    T ReadNumber(T defaultValue, Convert convert) const;

    // What a record snapshot copies comes first, side by side, so that the
    // copy of a large holder touches few cache lines per child.
    std::string m_key;
    NodeType m_nodeType;
    std::int64_t m_nodeId;
    std::uint64_t m_childOrder = 0;  // insertion number under the holder
    std::int32_t m_intValue = 0;     // Int and Bool
    float m_floatValue = 0;
    std::int64_t m_longValue = 0;
    std::weak_ptr<Database> m_database;
    std::weak_ptr<SGNode> m_root;  // empty for a top-level node
    std::weak_ptr<SGNode> m_parent;
    bool m_isTopLevel;
    bool m_isDeleted = false;
    std::string m_stringValue;
    platform::Decimal m_decimalValue;
};

}  // namespace Morvane::SaveGameSystem
