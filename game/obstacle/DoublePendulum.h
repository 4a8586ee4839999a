#pragma once
// Two pendulums that take turns: each swing raises one to its side and lets
// it fall back; the first always swings to -pendulumUpZAngle, the second to
// +pendulumUpZAngle. Forever, from start. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace ObstacleBehaviourSystem {

class DoublePendulum : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Transform>> pendulums;
    float swingDuration = 0;
    float pendulumUpZAngle = 90;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override { InitMove(); }
    // Starts the swings over (index 0, direction -1).
    void InitMove();

private:
    void Swing();
    std::int32_t m_index = 0;
    float m_direction = -1;
};

}  // namespace ObstacleBehaviourSystem
