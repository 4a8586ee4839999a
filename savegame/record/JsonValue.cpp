/*
 * Builds each JSON value from a default null one by setting its kind and the field that goes with
 * it. The other fields keep their defaults, so callers should check the kind before reading one.
 */
#include "savegame/record/JsonValue.h"

namespace Morvane::SaveGameSystem {

JsonValue JsonValue::MakeBool(bool value) {
    JsonValue v;
    v.m_kind = JsonKind::Bool;
    v.m_bool = value;
    return v;
}

JsonValue JsonValue::MakeNumber(double value) {
    JsonValue v;
    v.m_kind = JsonKind::Number;
    v.m_number = value;
    return v;
}

// Sets both forms, since a double alone rounds beyond 2^53: 9007199254740993 would become
// 9007199254740992.
JsonValue JsonValue::MakeInteger(std::int64_t value) {
    JsonValue v;
    v.m_kind = JsonKind::Number;
    v.m_number = static_cast<double>(value);
    v.m_integer = value;
    v.m_hasInteger = true;
    return v;
}

JsonValue JsonValue::MakeString(std::string value) {
    JsonValue v;
    v.m_kind = JsonKind::String;
    v.m_string = std::move(value);
    return v;
}

JsonValue JsonValue::MakeObject() {
    JsonValue v;
    v.m_kind = JsonKind::Object;
    return v;
}

JsonValue JsonValue::MakeArray() {
    JsonValue v;
    v.m_kind = JsonKind::Array;
    return v;
}

// Checks neither the kind nor whether the name is already present.
void JsonValue::Add(std::string name, JsonValue value) {
    m_members.emplace_back(std::move(name), std::move(value));
}

// Linear search. The pointer leads into m_members, so a later Add may invalidate it.
const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const auto& m : m_members)
        if (m.first == name) return &m.second;
    return nullptr;
}

std::size_t JsonValue::Count() const {
    if (m_kind == JsonKind::Object) return m_members.size();
    if (m_kind == JsonKind::Array) return m_elements.size();
    return 0;
}

void JsonValue::Append(JsonValue value) {
    m_elements.push_back(std::move(value));
}

}  // namespace Morvane::SaveGameSystem
