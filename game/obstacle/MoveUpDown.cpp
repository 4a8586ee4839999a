/*
 * Moves the object by a tween on local y, starting toward endValues[0]; each completion sends it
 * to the other end until the component or the object is gone.
 */
#include "game/obstacle/MoveUpDown.h"

#include <vector>

#include "game/collect/MissingReference.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void MoveUpDown::Awake() {
    CollectSystem::CheckReference(this, "MoveUpDown", "objectToMove", objectToMove.IsAlive());
}

void MoveUpDown::Fields(platform::FieldVisitor& v) {
    v("objectToMove", objectToMove);
    std::vector<float> ends(endValues.begin(), endValues.end());
    v("endValues", ends);
    // Bounded by both sizes because the visitor may leave a list of another length: entries it
    // lacks keep their old value, extra ones are dropped.
    for (std::size_t i = 0; i < endValues.size() && i < ends.size(); ++i) endValues[i] = ends[i];
    v("moveDuration", moveDuration);
}

void MoveUpDown::Start() {
    MoveTo(0);
}

void MoveUpDown::MoveTo(std::int32_t k) {
    platform::Transform* t = objectToMove.Lock();
    if (!t) return;
    platform::Ref<MoveUpDown> self(this);
    platform::Tweens::LocalMoveY(t, endValues[static_cast<std::size_t>(k)], moveDuration)
        .SetEase(platform::Ease::Flash)
        .OnComplete([self, k] {
            if (MoveUpDown* me = self.Lock()) me->MoveTo((k + 1) % 2);
        });
}

}  // namespace ObstacleBehaviourSystem
