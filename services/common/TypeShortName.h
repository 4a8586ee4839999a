#pragma once
// The short name of a value's type as the services write it in their logs:
// the runtime's names for the primitive kinds ("Int32", "Int64", "Single",
// "Double", "String", "Boolean", "Decimal") and, for any other type, its name
// without namespaces. Pure and thread-safe.

#include <string>
#include <typeinfo>

namespace Morvane::Services {

std::string TypeShortName(const std::type_info& type);

}  // namespace Morvane::Services
