#pragma once
// The six kinds a remote-configuration key may have, as type objects.

#include <cstdint>
#include <string>
#include <typeinfo>

namespace Morvane::RemoteConfigSystem {

// The six kinds a key may have, as type objects; a back end compares a
// requested type against them to choose how to read a fetched value.
struct ConfigValueTypeDefine {
    static inline const std::type_info& boolType = typeid(bool);
    static inline const std::type_info& intType = typeid(std::int32_t);
    static inline const std::type_info& longType = typeid(std::int64_t);
    static inline const std::type_info& floatType = typeid(float);
    static inline const std::type_info& doubleType = typeid(double);
    static inline const std::type_info& stringType = typeid(std::string);
};

}  // namespace Morvane::RemoteConfigSystem
