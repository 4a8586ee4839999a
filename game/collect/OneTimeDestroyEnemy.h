#pragma once
// An enemy by the road that grabs the first free member to touch it: the
// member is carried to the enemy and removed, and the enemy leaves.
// Main thread only.

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CollectSystem {

class OneTimeDestroyEnemy : public platform::Behaviour, public ITriggerable {
public:
    platform::Ref<platform::Transform> enemy;
    bool isActivated = false;

    void Fields(platform::FieldVisitor& v) override { v("enemy", enemy); }
    // Logs each missing editor reference.
    void Awake() override;
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
