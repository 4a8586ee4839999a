#pragma once
// The homing bullet of a ranged fighter: shown and told to follow a target,
// it flies to the head point of the target's level model and hits within
// minDistanceEffect, dealing its shooter's damage; a target that died meanwhile
// sends it back unseen. Reused for every shot. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/render/ParticleSystem.h"

namespace CombatSystem {

class Bullet : public platform::Behaviour {
public:
    float minDistanceEffect = 0.3f;
    float bulletSpeed = 20;
    platform::Ref<platform::ParticleSystem> explodeVfx;
    platform::Vector3 originalLocalPos{0};
    platform::Ref<platform::Transform> target;
    bool isFollowingTarget = false;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void FollowTarget(platform::Transform* t);
    // Hidden, back at its start under the shooter.
    void ResetBullet();

private:
    // The point aimed at: the head of the target's level model, or the target
    // itself when the model has no head point.
    platform::Vector3 AimPoint(const platform::Transform* t) const;
    void Hit();
    bool m_started = false;
};

}  // namespace CombatSystem
