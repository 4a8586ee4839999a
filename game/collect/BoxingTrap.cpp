/*
 * Starts two tweens of equal duration when a member first touches it, one moving the glove along x
 * and one scaling the spring, and ignores later touches.
 */
#include "game/collect/BoxingTrap.h"

#include "game/collect/MissingReference.h"
#include "game/collect/RoadContact.h"
#include "platform/tween/Tweens.h"

namespace CollectSystem {

void BoxingTrap::Awake() {
    CollectSystem::CheckReference(this, "BoxingTrap", "boxing", boxing.IsAlive());
    CollectSystem::CheckReference(this, "BoxingTrap", "spring", spring.IsAlive());
}

void BoxingTrap::Activate(TriggerInfo info) {
    if (isActive || !RoadContact::Of(info).member) return;
    if (platform::Transform* b = boxing.Lock()) platform::Tweens::MoveX(b, boxingDestination, springDuration);
    if (platform::Transform* s = spring.Lock()) {
        const platform::Vector3 scale = s->localScale();
        // Only x changes: a spring at (1, 2, 2) ends at (springScale, 2, 2).
        platform::Tweens::Scale(s, {springScale, scale.y, scale.z}, springDuration);
    }
    isActive = true;
}

}  // namespace CollectSystem
