#include "game/collect/BoxingTrap.h"

#include "game/collect/RoadContact.h"
#include "platform/tween/Tweens.h"

namespace CollectSystem {

void BoxingTrap::Activate(TriggerInfo info) {
    if (isActive || !RoadContact::Of(info).member) return;
    if (platform::Transform* b = boxing.Lock()) platform::Tweens::MoveX(b, boxingDestination, springDuration);
    if (platform::Transform* s = spring.Lock()) {
        const platform::Vector3 scale = s->localScale();
        platform::Tweens::Scale(s, {springScale, scale.y, scale.z}, springDuration);
    }
    isActive = true;
}

}  // namespace CollectSystem
