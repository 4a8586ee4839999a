#pragma once
// Queries and settings of the current engine's physics world: raycasts,
// sphere overlaps, gravity and the layer collision matrix. Queries see the
// colliders' current transforms. Main thread only.

#include <limits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/LayerMask.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr std::int32_t kAllLayers = -1;
    static constexpr std::int32_t kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"

    // The nearest collider of `layerMask` along the ray within maxDistance
    // (unlimited by default); ties go to the collider created first.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders of `layerMask` touching the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, std::int32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void set_gravity(const Vector3& g);
    // Whether queries hit triggers when asked with UseGlobal (true by default).
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace platform
