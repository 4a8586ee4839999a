#pragma once
// Counts every successful purchase in today's user event history under
// "purchase_iap"; failed and refused purchases are not counted. Main thread.

#include "platform/core/Behaviour.h"

namespace Morvane::IAPSystem::Utilities {

class RecordSuccessPurchase : public platform::Behaviour {
public:
    void Awake() override;
};

}  // namespace Morvane::IAPSystem::Utilities
