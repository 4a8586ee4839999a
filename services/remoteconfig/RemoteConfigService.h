#pragma once
// The pluggable back end of the remote configuration: a component set on the
// manager's object in engine data. Main thread.

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Behaviour.h"
#include "reactive/WaitToken.h"
#include "services/remoteconfig/ConfigObject.h"

namespace Morvane::RemoteConfigSystem {

class RemoteConfigService : public platform::Behaviour {
public:
    // Finishes with true once the back end is ready.
    virtual std::shared_ptr<RxSystem::WaitToken<bool>> Initialize() = 0;
    // Finishes with true when fresh values were fetched and activated.
    virtual std::shared_ptr<RxSystem::WaitToken<bool>> FetchConfig() = 0;
    // True and the value, read as `type`, when the back end holds the key;
    // otherwise false and `configValue` left null.
    virtual bool TryGetValue(const std::string& configKey, const std::type_info& type,
                             ConfigObject& configValue) = 0;

    // The typed form: false leaves T's default in `configValue`.
    template <class T>
    bool TryGetValue(const std::string& configKey, T& configValue) {
        ConfigObject read;
        if (TryGetValue(configKey, typeid(T), read) && read.Is<T>()) {
            configValue = read.Get<T>();
            return true;
        }
        configValue = T{};
        return false;
    }
};

}  // namespace Morvane::RemoteConfigSystem
