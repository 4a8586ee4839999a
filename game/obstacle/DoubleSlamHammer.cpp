/*
 * Alternates two hammers through chained tweens: Slam raises the current one, its completion
 * brings it back to 0, and the next completion advances m_index and calls Slam again. The pause
 * between one hammer's turns is thus the other's full rise and fall, 2 x slamDuration.
 */
#include "game/obstacle/DoubleSlamHammer.h"

#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void DoubleSlamHammer::Fields(platform::FieldVisitor& v) {
    v("hammer", hammer);
    v("hammerUpRotation", hammerUpRotation);
    v("slamDuration", slamDuration);
}

void DoubleSlamHammer::InitMove() {
    m_index = 0;
    Slam();
}

void DoubleSlamHammer::Slam() {
    if (hammer.empty() || hammerUpRotation.empty()) return;
    // The divisor is 2, not the list size, so m_index 0, 1, 2, 3 picks hammers 0, 1, 0, 1 and
    // entries past the second stay still.
    const std::size_t i = static_cast<std::size_t>(m_index) % 2;
    platform::Transform* h = i < hammer.size() ? hammer[i].Lock() : nullptr;
    if (!h) return;
    // A hammer without an angle of its own gets 0 and still takes its turn, which keeps the rhythm
    // of the other.
    const float up = i < hammerUpRotation.size() ? hammerUpRotation[i] : 0;
    platform::Ref<DoubleSlamHammer> self(this);
    platform::Ref<platform::Transform> ref(h);
    platform::Tweens::LocalRotate(h, {0, 0, up}, slamDuration, platform::RotateMode::Fast)
        .SetEase(platform::Ease::Flash)
        .OnComplete([self, ref] {
            DoubleSlamHammer* me = self.Lock();
            platform::Transform* back = ref.Lock();
            if (!me || !back) return;
            platform::Tweens::LocalRotate(back, {0, 0, 0}, me->slamDuration, platform::RotateMode::Fast)
                .SetEase(platform::Ease::Flash)
                .OnComplete([self] {
                    if (DoubleSlamHammer* again = self.Lock()) {
                        ++again->m_index;
                        again->Slam();
                    }
                });
        });
}

}  // namespace ObstacleBehaviourSystem
