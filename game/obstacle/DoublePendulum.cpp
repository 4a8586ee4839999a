/*
 * Runs a chain of tweens in which Swing raises one pendulum, the first completion lowers it, and
 * the second advances m_index, flips m_direction and calls Swing again. The callbacks hold weak
 * references, so a destroyed owner or pendulum ends the chain instead of being touched.
 */
#include "game/obstacle/DoublePendulum.h"

#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void DoublePendulum::Fields(platform::FieldVisitor& v) {
    v("pendulums", pendulums);
    v("swingDuration", swingDuration);
    v("pendulumUpZAngle", pendulumUpZAngle);
}

void DoublePendulum::InitMove() {
    m_index = 0;
    m_direction = -1;
    Swing();
}

void DoublePendulum::Swing() {
    if (pendulums.empty()) return;
    // With two entries and an angle of 90, index 0 goes to -90, index 1 to +90, and index 2 is the
    // first pendulum at -90 again; the side stays tied to the pendulum only while the count is
    // even.
    platform::Transform* p = pendulums[static_cast<std::size_t>(m_index) % pendulums.size()].Lock();
    if (!p) return;
    platform::Ref<DoublePendulum> self(this);
    platform::Ref<platform::Transform> pendulum(p);
    platform::Tweens::Rotate(p, {0, 0, m_direction * pendulumUpZAngle}, swingDuration)
        .SetEase(platform::Ease::Flash)
        .OnComplete([self, pendulum] {
            DoublePendulum* me = self.Lock();
            platform::Transform* back = pendulum.Lock();
            if (!me || !back) return;
            platform::Tweens::Rotate(back, {0, 0, 0}, me->swingDuration)
                .SetEase(platform::Ease::Flash)
                .OnComplete([self] {
                    if (DoublePendulum* again = self.Lock()) {
                        ++again->m_index;
                        again->m_direction = -again->m_direction;
                        again->Swing();
                    }
                });
        });
}

}  // namespace ObstacleBehaviourSystem
