#pragma once
// The key of a pool in the pool manager's registry: a text, an engine object
// or an integer. Texts are lower-cased when the id is made, so two texts that
// differ only in letter case name one pool; an engine object is compared by
// identity (its handle, which is never reused, so a destroyed object's id
// never matches a new object); integers by value. A default id is "no id".

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Object.h"

namespace Morvane::PoolSystem {

class PoolId {
public:
    PoolId() = default;
    PoolId(std::nullptr_t) {}
    // A text id, lower-cased (invariant). A null pointer is no id.
    PoolId(const char* text);
    PoolId(std::string_view text);
    PoolId(const std::string& text) : PoolId(std::string_view(text)) {}
    // An engine object, by identity. A null pointer is no id.
    PoolId(const platform::Object* object);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) PoolId(T value)
        : m_value(static_cast<std::int64_t>(value)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsText() const { return std::holds_alternative<std::string>(m_value); }
    // Text of the id for log lines: the text, the object's instance id or the integer.
    std::string ToString() const;

    bool operator==(const PoolId& other) const = default;
    std::size_t Hash() const;

private:
    std::variant<std::monostate, std::string, std::uint64_t, std::int64_t> m_value;
};

}  // namespace Morvane::PoolSystem

template <>
struct std::hash<Morvane::PoolSystem::PoolId> {
    std::size_t operator()(const Morvane::PoolSystem::PoolId& id) const noexcept { return id.Hash(); }
};
