/*
 * Visits the boxed variant to find the kind held at run time, which RemoteConfigManager::Read
 * compares with the kind a caller asks for.
 */
#include "services/remoteconfig/ConfigObject.h"

namespace Morvane::RemoteConfigSystem {

const std::type_info& ConfigObject::Type() const {
    return std::visit(
        [](const auto& v) -> const std::type_info& {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return typeid(void);
            else
                return typeid(V);
        },
        m_value);
}

}  // namespace Morvane::RemoteConfigSystem
