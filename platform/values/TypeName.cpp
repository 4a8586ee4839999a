/*
 * Asks the C++ ABI to demangle, copies the malloc'ed result into a string, then frees it, null
 * included.
 */
#include "platform/values/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace platform {

std::string TypeName(const std::type_info& type) {
    const char* name = type.name();
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && out ? out : name;
    std::free(out);
    return text;
}

}  // namespace platform
