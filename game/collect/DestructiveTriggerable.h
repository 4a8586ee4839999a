#pragma once
// A harmful part: removes every crowd member that touches it.
// Main thread only.

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CollectSystem {

class DestructiveTriggerable : public platform::Behaviour, public ITriggerable {
public:
    void Fields(platform::FieldVisitor& v) override { (void)v; }
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
