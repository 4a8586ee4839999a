/*
 * Registers the physics settings and components under their engine data names, and records
 * Collider as the base of the three shape types.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void RegisterPhysicsTypes(ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("physics")) return;
    registry.Register<PhysicsSettings>("PhysicsSettings");
    // Collider is abstract, since ShapeFor is pure virtual; the box, sphere and capsule supply the
    // concrete types.
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.SetBase<BoxCollider, Collider>();
    registry.Register<SphereCollider>("SphereCollider");
    registry.SetBase<SphereCollider, Collider>();
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.SetBase<CapsuleCollider, Collider>();
    registry.Register<Rigidbody>("Rigidbody");
}

}  // namespace platform
