#pragma once
// A flat copy of one record (the database record or an object node's record),
// taken under the database lock and turned into the record's JSON after the
// lock is released, so that the main thread waits only for the copy. The copy
// holds each child's key, kind, node id and value, and shares nothing with the
// tree. Entries are copied in the holder's map order with their insertion
// number (no lookup per child), and put in insertion order when the record is
// built.
// Thread: built on one thread, then owned by whoever holds it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Decimal.h"
#include "savegame/record/JsonValue.h"

namespace Morvane::SaveGameSystem {

struct RecordEntry {
    // Which "val" the entry carries.
    enum class Value : std::uint8_t { None, Text, Integer, Float, Decimal };

    // No strings of its own: the key and a text lie in the snapshot's text
    // (RecordSnapshot::Text), so that a large record's copy writes few bytes
    // per child and allocates nothing per child.
    std::uint64_t order = 0;   // insertion number under the holder
    std::int64_t nodeId = 0;   // written when above 0
    std::int64_t integer = 0;  // Int and Bool (32-bit), Long
    platform::Decimal decimal;
    float number = 0;
    std::int32_t nodeType = 0;  // the kind's stored number
    std::uint32_t keyAt = 0, keySize = 0;
    std::uint32_t textAt = 0, textSize = 0;
    Value value = Value::None;

    std::string_view Key(std::string_view text) const { return text.substr(keyAt, keySize); }
    std::string_view TextValue(std::string_view text) const { return text.substr(textAt, textSize); }
};

// Adds "val" to a record entry from the entry's value (nothing for Value::None);
// `text` holds the entry's text.
void AddEntryValue(const RecordEntry& entry, std::string_view text, JsonValue& jChild);

class RecordSnapshot {
public:
    // A database record (with "nIdSeq") or a node record.
    static RecordSnapshot Database(std::int64_t nodeIdSeq, std::int64_t childKeySeq);
    static RecordSnapshot Node(std::int64_t childKeySeq);
    // A record that is already JSON (a holder never loaded gives its stored record).
    static RecordSnapshot Stored(std::optional<JsonValue> record);

    std::vector<RecordEntry>& Entries() { return m_entries; }
    // The keys and texts of the entries, one after another.
    std::string& Text() { return m_text; }
    // Appends to Text(), giving the place and size for an entry.
    void AddText(std::string_view s, std::uint32_t& at, std::uint32_t& size) {
        at = static_cast<std::uint32_t>(m_text.size());
        size = static_cast<std::uint32_t>(s.size());
        m_text.append(s);
    }

    // The record: members in the record order, children in insertion order;
    // nullopt for a stored record that does not exist.
    std::optional<JsonValue> Build() &&;

private:
    bool m_isDatabase = false;
    bool m_isStored = false;
    std::int64_t m_nodeIdSeq = 0;
    std::int64_t m_childKeySeq = 0;
    std::vector<RecordEntry> m_entries;
    std::string m_text;
    std::optional<JsonValue> m_stored;
};

}  // namespace Morvane::SaveGameSystem
