/*
 * Drives the motion for subclasses, which supply the axis at construction and the object through
 * MovedObject. MoveTo tweens to one end value and its completion calls MoveTo for the other,
 * looking the object up afresh on each leg.
 */
#include "game/obstacle/PingPongMove.h"

#include <vector>

#include "game/collect/MissingReference.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void PingPongMove::VisitFields(platform::FieldVisitor& v, const char* objectField) {
    // MovedObject returns a reference, so the visitor reaches the subclass's own field and not a
    // copy.
    v(objectField, MovedObject());
    std::vector<float> ends(endValues.begin(), endValues.end());
    v("endValues", ends);
    // The fixed pair takes at most two values from the visited list; a shorter list leaves the
    // remaining end value as it was.
    for (std::size_t i = 0; i < endValues.size() && i < ends.size(); ++i) endValues[i] = ends[i];
    v("moveDuration", moveDuration);
}

void PingPongMove::CheckMovedObject(const char* typeName, const char* objectField) {
    CollectSystem::CheckReference(this, typeName, objectField, MovedObject().IsAlive());
}

void PingPongMove::Start() {
    MoveTo(0);
}

void PingPongMove::MoveTo(std::int32_t k) {
    platform::Transform* t = MovedObject().Lock();
    if (!t) return;
    platform::Ref<PingPongMove> self(this);
    const float end = endValues[static_cast<std::size_t>(k)];
    auto tween = m_axis == Axis::X ? platform::Tweens::LocalMoveX(t, end, moveDuration)
                                   : platform::Tweens::LocalMoveY(t, end, moveDuration);
    tween.SetEase(platform::Ease::Flash).OnComplete([self, k] {
        // The weak reference ends the motion once the component is gone; otherwise k = 0 leads to
        // 1 and k = 1 back to 0.
        if (PingPongMove* me = self.Lock()) me->MoveTo((k + 1) % 2);
    });
}

}  // namespace ObstacleBehaviourSystem
