#pragma once
// A show condition of a format manager: all of a manager's conditions must
// allow a show. The game derives its own. Main thread.

#include "platform/core/Behaviour.h"

namespace Morvane::AdsSystem {

class AdsCondition : public platform::Behaviour {
public:
    virtual bool CanShow() = 0;
};

}  // namespace Morvane::AdsSystem
