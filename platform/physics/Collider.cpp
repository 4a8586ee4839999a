/*
 * Turns the box, sphere and capsule fields into world-space shapes and bounds, and joins colliders
 * to the physics world. Enabling registers the collider, and the world then calls ShapeFor when it
 * syncs and builds its own shape from the result. Add sets m_world and Remove clears it, so that
 * pointer tells whether there is a world to leave.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Remove and the world's destructor both clear m_world, so a collider already removed, or one that
// outlives its world, touches nothing here.
Collider::~Collider() {
    if (m_world) m_world->Remove(this);
}

void Collider::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("center", center);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody>(true);
}

Vector3 Collider::WorldCenter() const {
    return transform()->TransformPoint(center);
}

Bounds Collider::bounds() const {
    ColliderShape s = WorldShape();
    Bounds b;
    b.center = WorldCenter();
    const glm::mat3 r = glm::mat3_cast(transform()->rotation());
    Vector3 local{0};
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            local = s.halfExtents;
            break;
        case ColliderShape::Kind::Sphere:
            local = Vector3(s.radius);
            break;
        case ColliderShape::Kind::Capsule:
            local = Vector3(s.radius);
            local[s.axis] = std::max(s.radius, s.height * 0.5f);
            break;
    }
    // Extents of the rotated local box: |R| times the local extents.
    for (int i = 0; i < 3; ++i)
        b.extents[i] =
            std::abs(r[0][i]) * local.x + std::abs(r[1][i]) * local.y + std::abs(r[2][i]) * local.z;
    // A sphere has the same bounds at any rotation, but the sum above would grow it: radius 1
    // turned 45 degrees about z would give 1.41 on x and y.
    if (s.kind == ColliderShape::Kind::Sphere) b.extents = Vector3(s.radius);
    return b;
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(this);
}
void Collider::OnDisable() {
    if (m_world) m_world->Remove(this);
}
void Collider::OnDestroy() {
    if (m_world) m_world->Remove(this);
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size);
}

ColliderShape Collider::WorldShape() const {
    return ShapeFor(transform()->lossyScale());
}

ColliderShape BoxCollider::ShapeFor(const Vector3& scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size * scale) * 0.5f;
    return s;
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius);
}

ColliderShape SphereCollider::ShapeFor(const Vector3& worldScale) const {
    const Vector3 scale = glm::abs(worldScale);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // The largest axis wins, so the shape stays a sphere: radius 0.5 under scale (1, 2, 3) gives
    // 1.5.
    s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
}

ColliderShape CapsuleCollider::ShapeFor(const Vector3& worldScale) const {
    const Vector3 scale = glm::abs(worldScale);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = std::clamp<int>(direction, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != s.axis) across = std::max(across, scale[i]);
    s.radius = std::abs(radius) * across;
    // The height is at least the two caps: radius 0.5 and height 2 along y under scale (2, 1, 3)
    // give radius 1.5 and height max(2, 3) = 3, a ball.
    s.height = std::max(std::abs(height) * scale[s.axis], 2 * s.radius);
    return s;
}

}  // namespace platform
