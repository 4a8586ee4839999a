#pragma once
// A pole that falls across the road when a member touches it; its harmful
// parts are separate triggers. Main thread only.

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CollectSystem {

class PerpendicularTrap : public platform::Behaviour, public ITriggerable {
public:
    platform::Ref<platform::Transform> trap;
    float zRotationWhenFall = 0;
    float fallDuration = 0;

    void Fields(platform::FieldVisitor& v) override {
        v("trap", trap);
        v("zRotationWhenFall", zRotationWhenFall);
        v("fallDuration", fallDuration);
    }
    // Logs each missing editor reference.
    void Awake() override;
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
