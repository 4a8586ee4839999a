#pragma once
// A rigid body: makes the colliders on its object and below it a moving body.
// A kinematic body is moved by its transform (and its parents'); a body that
// is not kinematic falls under gravity along the axes its constraints leave
// free. Contacts between triggers and colliders are reported only when one of
// the two has a rigid body. Main thread only.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) ==
           static_cast<std::int32_t>(flag);
}

class Rigidbody : public Behaviour {
public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 velocity{0};

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // World position of the body's object.
    Vector3 position() const;
    // Moves the body's object at once (its colliders follow at the next step).
    void MovePosition(const Vector3& position);
};

}  // namespace platform
