#pragma once
// The current engine's physics world, on Bullet's collision world: colliders
// join it while active and enabled; each fixed step it moves the bodies,
// finds the trigger contacts and delivers enter, stay and exit callbacks.
// Reached through Engine::Module<PhysicsWorld>(); main thread only.
//
// Determinism: every collider gets a serial number when it joins; contacts are
// kept and delivered sorted by the pair of serials, and query ties are broken
// by serial, so nothing depends on addresses or on hash order.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"

namespace platform {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineModule, public FrameSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    static PhysicsWorld& Current() { return Engine::Require().Module<PhysicsWorld>(); }

    // One fixed step: bodies fall, poses follow transforms, contacts, callbacks.
    void Tick() override;

    void Add(Collider* collider);
    void Remove(Collider* collider);
    // A rigid body joined or left: colliders look for their body again.
    void BodiesChanged() { ++m_bodyEpoch; }
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);

    // Brings the colliders' poses up to their transforms (queries do it themselves).
    void SyncTransforms();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::int32_t layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::int32_t layerMask,
                                         QueryTriggerInteraction triggers);

    const PhysicsSettings& settings() const { return m_settings; }
    Vector3 gravity() const { return m_settings.gravity; }
    void set_gravity(const Vector3& g) { m_settings.gravity = g; }
    bool queriesHitTriggers = true;
    bool LayersCollide(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);

    // Trigger pairs touching after the last step, as pairs of colliders, in order.
    std::vector<std::pair<Collider*, Collider*>> Contacts() const;
    std::size_t colliderCount() const;

    struct Impl;

private:
    void LoadSettings();
    Engine& m_engine;
    PhysicsSettings m_settings;
    std::uint32_t m_collisionMatrix[32];  // bit j of row i: layers i and j touch
    std::uint64_t m_bodyEpoch = 1;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
