#pragma once
// A harmful part that removes the first crowd member to touch it and then
// stays harmless. Main thread only.

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CollectSystem {

class OneTimeDestructiveTriggerable : public platform::Behaviour, public ITriggerable {
public:
    bool isActivated = false;

    void Fields(platform::FieldVisitor& v) override { (void)v; }
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
