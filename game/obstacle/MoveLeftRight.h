#pragma once
// Moves an object sideways (local x) between two end values, forever, from start.
// Main thread only.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace ObstacleBehaviourSystem {

class MoveLeftRight : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> moveObject;
    std::array<float, 2> endValues{0, 0};
    float moveDuration = 0;

    void Fields(platform::FieldVisitor& v) override;
    // Logs each missing editor reference.
    void Awake() override;
    void Start() override;

private:
    void MoveTo(std::int32_t k);
};

}  // namespace ObstacleBehaviourSystem
