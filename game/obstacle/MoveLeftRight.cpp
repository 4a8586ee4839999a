/*
 * Moves the object by a tween on local x whose completion calls MoveTo for the other end value,
 * with k going 0, 1, 0, 1.
 */
#include "game/obstacle/MoveLeftRight.h"

#include <vector>

#include "game/collect/MissingReference.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void MoveLeftRight::Awake() {
    CollectSystem::CheckReference(this, "MoveLeftRight", "moveObject", moveObject.IsAlive());
}

void MoveLeftRight::Fields(platform::FieldVisitor& v) {
    v("moveObject", moveObject);
    // The visitor works on a temporary list, which is then copied back within both sizes: a list
    // of one value changes endValues[0] alone, and a third value is ignored.
    std::vector<float> ends(endValues.begin(), endValues.end());
    v("endValues", ends);
    for (std::size_t i = 0; i < endValues.size() && i < ends.size(); ++i) endValues[i] = ends[i];
    v("moveDuration", moveDuration);
}

void MoveLeftRight::Start() {
    MoveTo(0);
}

void MoveLeftRight::MoveTo(std::int32_t k) {
    platform::Transform* t = moveObject.Lock();
    if (!t) return;
    platform::Ref<MoveLeftRight> self(this);
    platform::Tweens::LocalMoveX(t, endValues[static_cast<std::size_t>(k)], moveDuration)
        .SetEase(platform::Ease::Flash)
        .OnComplete([self, k] {
            if (MoveLeftRight* me = self.Lock()) me->MoveTo((k + 1) % 2);
        });
}

}  // namespace ObstacleBehaviourSystem
