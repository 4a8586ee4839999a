#include "game/collect/PerpendicularTrap.h"

#include "game/collect/RoadContact.h"
#include "platform/tween/Tweens.h"

namespace CollectSystem {

void PerpendicularTrap::Activate(TriggerInfo info) {
    if (!RoadContact::Of(info).member) return;
    if (platform::Transform* t = trap.Lock())
        platform::Tweens::LocalRotate(t, {0, 0, zRotationWhenFall}, fallDuration, platform::RotateMode::Fast);
}

}  // namespace CollectSystem
