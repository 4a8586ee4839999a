#pragma once
// A hole: a free member that touches it leaves steering and falls under
// physics (a removing trigger below the road takes it). Main thread only.

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CollectSystem {

class EnableFallingTriggerable : public platform::Behaviour, public ITriggerable {
public:
    void Fields(platform::FieldVisitor& v) override { (void)v; }
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
