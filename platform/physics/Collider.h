#pragma once
// Base of the box, sphere and capsule colliders: a shape on a scene object,
// solid or a trigger, that joins the physics world while it is active and
// enabled. Its pose follows its transform (and so its parents') at each fixed
// step; `center` is in the object's local space. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

// The world-space shape a collider asks for, scale applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 halfExtents{0};  // box
    float radius = 0;        // sphere, capsule
    float height = 0;        // capsule: total height, caps included
    int axis = 1;            // capsule: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center{0};

    void Fields(FieldVisitor& v) override;

    // The rigid body on this object or its nearest parent with one, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds as of the last physics update.
    Bounds bounds() const;
    // The shape in world scale, from the object's lossy scale.
    ColliderShape WorldShape() const;
    // The shape under a given world scale of the object.
    virtual ColliderShape ShapeFor(const Vector3& scale) const = 0;
    // The centre in world space.
    Vector3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr;  // set while registered
    void* m_entry = nullptr;          // the world's record of this collider
};

class BoxCollider : public Collider {
public:
    Vector3 size{1};
    void Fields(FieldVisitor& v) override;
    ColliderShape ShapeFor(const Vector3& scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void Fields(FieldVisitor& v) override;
    ColliderShape ShapeFor(const Vector3& scale) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    std::int32_t direction = 1;  // the axis of its height: 0 x, 1 y, 2 z
    void Fields(FieldVisitor& v) override;
    ColliderShape ShapeFor(const Vector3& scale) const override;
};

}  // namespace platform
