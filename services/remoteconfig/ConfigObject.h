#pragma once
// One boxed configuration value: null, or a value of one of the six kinds a
// key may have (bool, 32-bit and 64-bit integers, float, double, text). A
// default's kind fixes its key's kind. A plain value type.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <variant>

namespace Morvane::RemoteConfigSystem {

class ConfigObject {
public:
    using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

    ConfigObject() = default;  // null
    ConfigObject(bool value) : m_value(value) {}
    ConfigObject(std::int32_t value) : m_value(value) {}
    ConfigObject(std::int64_t value) : m_value(value) {}
    ConfigObject(float value) : m_value(value) {}
    ConfigObject(double value) : m_value(value) {}
    ConfigObject(std::string value) : m_value(std::move(value)) {}
    ConfigObject(const char* value) : m_value(std::string(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    template <class T>
    bool Is() const {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                      std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double> || std::is_same_v<T, std::string>)
            return std::holds_alternative<T>(m_value);
        else
            return false;
    }
    // The value; Is<T>() must hold.
    template <class T>
    const T& Get() const {
        return std::get<T>(m_value);
    }
    // The type of the value held (void for null).
    const std::type_info& Type() const;
    const Value& value() const { return m_value; }
    bool operator==(const ConfigObject&) const = default;

private:
    Value m_value;
};

}  // namespace Morvane::RemoteConfigSystem
