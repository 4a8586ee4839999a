#pragma once
// Extension point of the purchase manager: a scene component that the manager
// initialises, in list order, before the store service. Main thread.

#include <memory>

#include "platform/core/Behaviour.h"
#include "reactive/WaitToken.h"

namespace Morvane::IAPSystem {

// A component the manager initialises, in list order, before the store service.
class AdditionalInitializer : public platform::Behaviour {
public:
    virtual std::shared_ptr<RxSystem::WaitToken<>> Initialize() = 0;
};

}  // namespace Morvane::IAPSystem
