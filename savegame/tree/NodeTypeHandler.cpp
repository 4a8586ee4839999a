/*
 * Converts a node's value between its typed fields and the "val" of a record entry, choosing the
 * field by kind. Reading goes straight from JSON into the node. Writing first fills a flat
 * RecordEntry, whose text sits in the snapshot, and the JSON form reuses that step, so both
 * outputs share one mapping.
 */
#include "savegame/tree/NodeTypeHandler.h"

#include "platform/core/Log.h"
#include "savegame/record/JsonWriter.h"
#include "savegame/record/RecordNumbers.h"
#include "savegame/record/SGConstant.h"
#include "savegame/tree/SGNode.h"

namespace Morvane::SaveGameSystem {

namespace {

// The text of a JSON value as the String kind reads it. A null text reads as
// the empty text, so a record holding "val":null gives back an empty string.
std::string TextOf(const JsonValue& v) {
    switch (v.Kind()) {
        case JsonKind::String:
            return v.StringValue();
        case JsonKind::Number: {
            // Whole numbers skip the double: 9007199254740993 would come back from one as
            // 9007199254740992.
            if (v.HasExactInteger()) return std::to_string(v.IntegerValue());
            std::string s;
            JsonWriter::AppendNumber(v.NumberValue(), s);
            return s;
        }
        case JsonKind::Bool:
            return v.BoolValue() ? "true" : "false";
        default:
            return std::string();
    }
}

// Text that does not parse gives a default Decimal, not an error.
platform::Decimal ReadDecimal(const JsonValue& v) {
    // Digits with at most one point, and a leading "-" so negative values read back.
    return platform::Decimal::TryParsePlain(TextOf(v)).value_or(platform::Decimal());
}

}  // namespace

void NodeTypeHandler::ImportJChildValueIntoNode(const JsonValue& value, SGNode& node, NodeType nodeType) {
    switch (nodeType) {
        case NodeType::Undefined:
            return;
        case NodeType::String:
            node.m_stringValue = TextOf(value);
            return;
        case NodeType::Int:
        case NodeType::Bool:
            // Int and Bool share m_intValue, here and when writing.
            node.m_intValue = RecordNumbers::SaturateToInt32(RecordNumbers::ReadAsDouble(value));
            return;
        case NodeType::Float:
            node.m_floatValue = static_cast<float>(RecordNumbers::ReadAsDouble(value));
            return;
        case NodeType::Long:
            node.m_longValue = RecordNumbers::ReadAsInt64(value);
            return;
        case NodeType::Decimal:
            node.m_decimalValue = ReadDecimal(value);
            return;
        default:
            // An Object entry that carries a "val" also ends here: it is logged and the node's
            // fields stay untouched.
            platform::Log::Error("Chưa code cho value type này");
            return;
    }
}

void NodeTypeHandler::ImportNodeIntoEntry(const SGNode& node, RecordEntry& entry, RecordSnapshot& snapshot) {
    switch (node.m_nodeType) {
        case NodeType::String:
            entry.value = RecordEntry::Value::Text;
            snapshot.AddText(node.m_stringValue, entry.textAt, entry.textSize);
            return;
        case NodeType::Int:
        case NodeType::Bool:
            entry.value = RecordEntry::Value::Integer;
            entry.integer = node.m_intValue;
            return;
        case NodeType::Float:
            entry.value = RecordEntry::Value::Float;
            entry.number = node.m_floatValue;
            return;
        case NodeType::Long:
            entry.value = RecordEntry::Value::Integer;
            entry.integer = node.m_longValue;
            return;
        case NodeType::Decimal:
            entry.value = RecordEntry::Value::Decimal;
            entry.decimal = node.m_decimalValue;
            return;
        default:
            // Undefined, Object and unnamed kinds have no value to copy; None marks the entry so,
            // and the rest of it remains usable.
            entry.value = RecordEntry::Value::None;
            platform::Log::Error("Chưa code cho value type này: " + NodeTypeName(node.m_nodeType));
            return;
    }
}

void NodeTypeHandler::ImportNodeIntoJChild(const SGNode& node, JsonValue& jChild) {
    // This snapshot only lends its text buffer. A String entry refers to text kept there, so it
    // must live until AddEntryValue has read it.
    RecordSnapshot holder = RecordSnapshot::Node(0);
    RecordEntry entry;
    ImportNodeIntoEntry(node, entry, holder);
    AddEntryValue(entry, holder.Text(), jChild);
}

}  // namespace Morvane::SaveGameSystem
