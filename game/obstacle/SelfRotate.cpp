/*
 * Leaves an endless spin to a single tween set up in Start.
 */
#include "game/obstacle/SelfRotate.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void SelfRotate::Start() {
    // A swingVector of (0, 0.5, 0) gives 180 degrees about y per loop; FastBeyond360 lets turns of
    // 360 or more run in full.
    platform::Tweens::Rotate(transform(), swingVector * 360.0f, secondPerSwing,
                             platform::RotateMode::FastBeyond360)
        .SetLoops(-1, platform::LoopType::Incremental)
        .SetEase(platform::Ease::Flash);
}

}  // namespace ObstacleBehaviourSystem
