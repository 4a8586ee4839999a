/*
 * Maps a type to its short log name: exact matches for the primitive kinds come first, then the
 * platform's name with its leading namespaces cut off.
 */
#include "services/common/TypeShortName.h"

#include <cstdint>

#include "platform/values/Decimal.h"
#include "platform/values/TypeName.h"

namespace Morvane::Services {

std::string TypeShortName(const std::type_info& type) {
    if (type == typeid(bool)) return "Boolean";
    if (type == typeid(std::int32_t)) return "Int32";
    if (type == typeid(std::int64_t)) return "Int64";
    if (type == typeid(float)) return "Single";
    if (type == typeid(double)) return "Double";
    if (type == typeid(std::string)) return "String";
    if (type == typeid(platform::Decimal)) return "Decimal";
    std::string name = platform::TypeName(type);
    // Only the last name of a qualified one; template arguments stay whole.
    const std::size_t angle = name.find('<');
    // Searching backwards from the first '<' turns a::Box<b::C> into Box<b::C>; without a '<',
    // angle is npos and the whole name is searched.
    const std::size_t colons = name.rfind("::", angle);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace Morvane::Services
