#pragma once
// Jaws on the road: the first member to touch them is removed as they snap
// shut. Main thread only.

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CollectSystem {

class OneTimeTrap : public platform::Behaviour, public ITriggerable {
public:
    platform::Ref<platform::Transform> leftTrap;
    platform::Ref<platform::Transform> rightTrap;
    platform::Vector3 trapActivatedAngle{0};
    bool isActivated = false;

    void Fields(platform::FieldVisitor& v) override {
        v("leftTrap", leftTrap);
        v("rightTrap", rightTrap);
        v("trapActivatedAngle", trapActivatedAngle);
    }
    // Logs each missing editor reference.
    void Awake() override;
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
