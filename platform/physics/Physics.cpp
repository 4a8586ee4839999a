/*
 * Forwards queries and settings to the current engine's PhysicsWorld and holds no state of its
 * own. A RaycastHit stores just the collider; its transform and body are looked up when asked for,
 * so the collider must still exist then.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// The world takes the first of its sorted RaycastAll hits; on a miss it returns false and leaves
// hit as it was.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}
void Physics::set_gravity(const Vector3& g) {
    PhysicsWorld::Current().set_gravity(g);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Current().queriesHitTriggers;
}
void Physics::set_queriesHitTriggers(bool hit) {
    PhysicsWorld::Current().queriesHitTriggers = hit;
}
// The world clears or sets the bit in both layers' rows, so the order of a and b does not matter.
// Raycasts and overlaps go by their layer mask, not by this matrix.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Layers outside 0-31 never collide, so they read as ignored.
    return !PhysicsWorld::Current().LayersCollide(a, b);
}

}  // namespace platform
