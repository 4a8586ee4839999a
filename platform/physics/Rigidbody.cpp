/*
 * Registers the body with the physics world while it is enabled, and reads and moves its position
 * through the object's transform, so no second copy is kept here.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Rigidbody::Fields(FieldVisitor& v) {
    v("isKinematic", isKinematic);
    v("useGravity", useGravity);
    v("mass", mass);
    v("constraints", constraints);
    v("velocity", velocity);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddBody(this);
}

void Rigidbody::OnDisable() {
    // Current may be null here; there is then no world to leave.
    if (Engine* e = Engine::Current()) e->Module<PhysicsWorld>().RemoveBody(this);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
void Rigidbody::MovePosition(const Vector3& p) {
    transform()->set_position(p);
}

}  // namespace platform
