/*
 * Hands the bullet's whole motion to one tween in Start: -1 loops without end and Restart jumps
 * back, so no callback is needed.
 */
#include "game/obstacle/ObstacleGun.h"

#include "game/collect/MissingReference.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void ObstacleGun::Awake() {
    CollectSystem::CheckReference(this, "ObstacleGun", "bullet", bullet.IsAlive());
}

void ObstacleGun::Start() {
    if (platform::Transform* b = bullet.Lock())
        platform::Tweens::LocalMoveZ(b, bulletZDestination, fireDuration)
            .SetLoops(-1, platform::LoopType::Restart);
}

}  // namespace ObstacleBehaviourSystem
