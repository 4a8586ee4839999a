/*
 * Starts a local rotation of the pole when a member touches it, with no flag, so later touches
 * start it again.
 */
#include "game/collect/PerpendicularTrap.h"

#include "game/collect/MissingReference.h"
#include "game/collect/RoadContact.h"
#include "platform/tween/Tweens.h"

namespace CollectSystem {

void PerpendicularTrap::Awake() {
    CollectSystem::CheckReference(this, "PerpendicularTrap", "trap", trap.IsAlive());
}

void PerpendicularTrap::Activate(TriggerInfo info) {
    if (!RoadContact::Of(info).member) return;
    // The end rotation isn't built from the current one, so a repeated touch aims at the same
    // pose.
    if (platform::Transform* t = trap.Lock())
        platform::Tweens::LocalRotate(t, {0, 0, zRotationWhenFall}, fallDuration, platform::RotateMode::Fast);
}

}  // namespace CollectSystem
