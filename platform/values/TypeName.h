#pragma once
// The readable (demangled) name of a C++ type, with its namespaces, for log
// lines and fault texts; the compiler's raw name when it cannot be demangled.
// Pure and thread-safe.

#include <string>
#include <typeinfo>

namespace platform {

std::string TypeName(const std::type_info& type);

}  // namespace platform
