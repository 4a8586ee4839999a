#pragma once
// The text form of a table id in log lines: a text unchanged, an integer in
// decimal, an enumeration value by its name (platform::EnumNames), anything
// else through its stream output.

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>

#include "platform/core/FieldVisitor.h"

namespace Morvane::DataTableSystem::SoTableSystem {

template <class T>
std::string IdText(const T& id) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(id);
    } else if constexpr (std::is_enum_v<T>) {
        const auto& names = platform::EnumNames<T>::names;
        const auto value = static_cast<std::int64_t>(id);
        if (value >= 0 && static_cast<std::size_t>(value) < names.size() &&
            names[static_cast<std::size_t>(value)])
            return names[static_cast<std::size_t>(value)];
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return id ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(id);
    } else {
        std::ostringstream out;
        out << id;
        return out.str();
    }
}

}  // namespace Morvane::DataTableSystem::SoTableSystem
