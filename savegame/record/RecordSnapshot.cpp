/*
 * Turns a flat copy of one record into its JSON. A factory fixes the kind of record and its
 * sequence numbers, the caller fills the entries and their shared text, and Build then consumes
 * the snapshot. A stored record takes none of these steps and leaves Build as it came in.
 */
#include "savegame/record/RecordSnapshot.h"

#include <algorithm>

#include "savegame/record/SGConstant.h"

namespace Morvane::SaveGameSystem {

RecordSnapshot RecordSnapshot::Database(std::int64_t nodeIdSeq, std::int64_t childKeySeq) {
    RecordSnapshot s;
    s.m_isDatabase = true;
    s.m_nodeIdSeq = nodeIdSeq;
    s.m_childKeySeq = childKeySeq;
    return s;
}

RecordSnapshot RecordSnapshot::Node(std::int64_t childKeySeq) {
    RecordSnapshot s;
    s.m_childKeySeq = childKeySeq;
    return s;
}

RecordSnapshot RecordSnapshot::Stored(std::optional<JsonValue> record) {
    RecordSnapshot s;
    s.m_isStored = true;
    s.m_stored = std::move(record);
    return s;
}

void AddEntryValue(const RecordEntry& e, std::string_view text, JsonValue& jChild) {
    const std::string val(KeyDefine::value);
    switch (e.value) {
        case RecordEntry::Value::None:
            break;
        case RecordEntry::Value::Text:
            jChild.Add(val, JsonValue::MakeString(std::string(e.TextValue(text))));
            break;
        // Exact digits, so a 64-bit value survives a save and reload whole.
        case RecordEntry::Value::Integer:
            jChild.Add(val, JsonValue::MakeInteger(e.integer));
            break;
        case RecordEntry::Value::Float:
            // Widening a float to double is exact, so narrowing it again gives the same float.
            jChild.Add(val, JsonValue::MakeNumber(static_cast<double>(e.number)));
            break;
        case RecordEntry::Value::Decimal:
            // Goes out as a string, so its digits never pass through a double.
            jChild.Add(val, JsonValue::MakeString(e.decimal.ToString()));
            break;
    }
}

namespace {

JsonValue EntryJson(const RecordEntry& e, std::string_view text) {
    JsonValue entry = JsonValue::MakeObject();
    entry.Add(std::string(KeyDefine::nodeType), JsonValue::MakeInteger(e.nodeType));
    if (e.nodeId > 0) entry.Add(std::string(KeyDefine::nodeId), JsonValue::MakeInteger(e.nodeId));
    AddEntryValue(e, text, entry);
    return entry;
}

}  // namespace

std::optional<JsonValue> RecordSnapshot::Build() && {
    // The move empties the snapshot, which is why Build can only be called on an rvalue.
    if (m_isStored) return std::move(m_stored);
    // Entries with orders 7, 2, 5 come out as 2, 5, 7. Sorting moves the entries but not m_text,
    // so their keyAt and textAt positions stay valid.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const RecordEntry& a, const RecordEntry& b) { return a.order < b.order; });
    JsonValue childs = JsonValue::MakeObject();
    for (const RecordEntry& e : m_entries) childs.Add(std::string(e.Key(m_text)), EntryJson(e, m_text));
    JsonValue record = JsonValue::MakeObject();
    if (m_isDatabase) record.Add(std::string(KeyDefine::nodeIdSequence), JsonValue::MakeInteger(m_nodeIdSeq));
    record.Add(std::string(KeyDefine::childKeySeq), JsonValue::MakeInteger(m_childKeySeq));
    record.Add(std::string(KeyDefine::listChild), std::move(childs));
    return record;
}

}  // namespace Morvane::SaveGameSystem
