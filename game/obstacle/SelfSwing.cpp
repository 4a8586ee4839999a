/*
 * Leaves an endless swing to one yoyo tween.
 */
#include "game/obstacle/SelfSwing.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void SelfSwing::Start() {
    // Set before the tween starts, because Yoyo returns to the starting rotation: angles -45 and
    // 45 swing between exactly those.
    transform()->set_rotation(platform::Math::Euler(swingVector * minAngle));
    platform::Tweens::Rotate(transform(), swingVector * maxAngle, secondPerSwing, platform::RotateMode::Fast)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::Flash);
}

}  // namespace ObstacleBehaviourSystem
