#pragma once
// Two hammers that take turns slamming: each rises to its own angle and
// falls back, forever, from start. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace ObstacleBehaviourSystem {

class DoubleSlamHammer : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Transform>> hammer;
    std::vector<float> hammerUpRotation;
    float slamDuration = 0;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override { InitMove(); }
    // Starts the slams over from the first hammer.
    void InitMove();

private:
    void Slam();
    std::int32_t m_index = 0;
};

}  // namespace ObstacleBehaviourSystem
