#pragma once
// The in-memory form of one save record: a JSON value whose objects keep their
// members in insertion (or text) order, as the record format requires.
// Numbers keep an exact 64-bit integer beside the double when they are integral,
// so 64-bit values survive a write and read without rounding.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morvane::SaveGameSystem {

enum class JsonKind { Null, Bool, Number, String, Array, Object };

class JsonValue {
public:
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;  // null

    static JsonValue MakeNull() { return JsonValue(); }
    static JsonValue MakeBool(bool value);
    // A floating-point number, written in the 15-significant-digit general form.
    static JsonValue MakeNumber(double value);
    // An integral number, written as its exact decimal digits.
    static JsonValue MakeInteger(std::int64_t value);
    static JsonValue MakeString(std::string value);
    static JsonValue MakeObject();
    static JsonValue MakeArray();

    JsonKind Kind() const { return m_kind; }
    bool IsNull() const { return m_kind == JsonKind::Null; }
    bool IsObject() const { return m_kind == JsonKind::Object; }
    bool IsString() const { return m_kind == JsonKind::String; }
    bool IsNumber() const { return m_kind == JsonKind::Number; }

    bool BoolValue() const { return m_bool; }
    double NumberValue() const { return m_number; }
    // True when the number was made from, or read as, an exact 64-bit integer.
    bool HasExactInteger() const { return m_kind == JsonKind::Number && m_hasInteger; }
    std::int64_t IntegerValue() const { return m_integer; }
    const std::string& StringValue() const { return m_string; }

    // Objects: members in order. Add appends (the builder's order is the text order).
    const std::vector<Member>& Members() const { return m_members; }
    void Add(std::string name, JsonValue value);
    // First member with this name, or nullptr.
    const JsonValue* Find(std::string_view name) const;
    // Members of an object, elements of an array, 0 otherwise.
    std::size_t Count() const;

    const std::vector<JsonValue>& Elements() const { return m_elements; }
    void Append(JsonValue value);

private:
    JsonKind m_kind = JsonKind::Null;
    bool m_bool = false;
    bool m_hasInteger = false;
    double m_number = 0.0;
    std::int64_t m_integer = 0;
    std::string m_string;
    std::vector<Member> m_members;
    std::vector<JsonValue> m_elements;
};

}  // namespace Morvane::SaveGameSystem
