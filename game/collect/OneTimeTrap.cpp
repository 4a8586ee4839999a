/*
 * Turns two jaws in opposite directions and removes the member that set them off, once. The
 * removal doesn't wait for the tenth of a second the jaws take to close.
 */
#include "game/collect/OneTimeTrap.h"

#include "game/collect/MissingReference.h"
#include "game/collect/RoadContact.h"
#include "platform/tween/Tweens.h"

namespace CollectSystem {

void OneTimeTrap::Awake() {
    CollectSystem::CheckReference(this, "OneTimeTrap", "leftTrap", leftTrap.IsAlive());
    CollectSystem::CheckReference(this, "OneTimeTrap", "rightTrap", rightTrap.IsAlive());
}

void OneTimeTrap::Activate(TriggerInfo info) {
    if (isActivated) return;
    const RoadContact contact = RoadContact::Of(info);
    if (!contact.member || !contact.crowd) return;
    // The jaws close: each turns by the angle, added to its current local rotation.
    if (platform::Transform* left = leftTrap.Lock())
        platform::Tweens::LocalRotate(left, left->localEulerAngles() - trapActivatedAngle, 0.1f);
    // The signs mirror the jaws: with an angle of (0, 0, 40) and both at zero, the left one ends
    // at z -40 and this one at 40.
    if (platform::Transform* right = rightTrap.Lock())
        platform::Tweens::LocalRotate(right, right->localEulerAngles() + trapActivatedAngle, 0.1f);
    contact.RemoveMember();
    isActivated = true;
}

}  // namespace CollectSystem
