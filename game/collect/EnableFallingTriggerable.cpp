/*
 * Marks a member as taken and lifts the constraints on its physics body.
 */
#include "game/collect/EnableFallingTriggerable.h"

#include "game/collect/RoadContact.h"
#include "platform/physics/Rigidbody.h"

namespace CollectSystem {

void EnableFallingTriggerable::Activate(TriggerInfo info) {
    CharacterSystem::Character* member = RoadContact::Of(info).member;
    if (!member || member->isHavingEnemy) return;
    // The same flag is tested by JumpBooster and OneTimeDestroyEnemy, so neither acts on a member
    // that is already falling.
    member->isHavingEnemy = true;
    if (auto* body = member->GetComponentInParent<platform::Rigidbody>())
        body->constraints = platform::RigidbodyConstraints::None;
}

}  // namespace CollectSystem
