#pragma once
// A ranged fighter: stands, faces its target and fires one reused homing
// bullet on every "fire bullet" event of its level model's animation. Acts
// only in the Fight state. Main thread only.

#include "framework/sound/SoundData.h"
#include "game/battle/Bullet.h"
#include "game/battle/CharacterCombat.h"
#include "platform/render/ParticleSystem.h"
#include "reactive/IDisposable.h"

namespace CombatSystem {

class RangeCombat : public CharacterCombat, public ICombat {
public:
    platform::Ref<platform::ParticleSystem> hitVfx;
    platform::Ref<Bullet> bullet;
    bool isFighting = false;
    Morvane::SoundSystem::SoundData soundEnemy;
    Morvane::SoundSystem::SoundData soundPlayer;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void SetTarget(platform::Transform* t) override { target = t; }
    void Fight() override;
    void TakeDamage(const CombatData& combatData) override;
    void Die() override;
    void StopCombat() override { isFighting = false; }
    void MinusHp(float amount) override { ApplyDamage(amount); }
    void StopFight() override;

    // On "fire bullet": the bullet (made on the first shot) flies at the target.
    void FireBullet();

private:
    bool CheckTarget();

    // The "fire bullet" subscription, made by the first Fight() only.
    Morvane::RxSystem::DisposablePtr m_fire;
};

}  // namespace CombatSystem
