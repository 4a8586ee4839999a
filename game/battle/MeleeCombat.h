#pragma once
// A melee fighter: walks to its target on the navigation mesh, attacks once
// within minDistanceStartFight and deals its damage on every "punch" event
// of its level model's animation (at most one hit per 0.05 s of game time).
// Acts only in the Fight state. Main thread only.

#include <vector>

#include "framework/sound/SoundData.h"
#include "game/battle/CharacterCombat.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"
#include "reactive/IDisposable.h"

namespace CombatSystem {

class MeleeCombat : public CharacterCombat, public ICombat {
public:
    platform::Ref<platform::NavMeshAgent> agent;
    float minDistanceStartFight = 1.5f;
    Morvane::SoundSystem::SoundData soundEnemyWeapon;
    Morvane::SoundSystem::SoundData soundEnemyNoWeapon;
    Morvane::SoundSystem::SoundData soundPlayerWeapon;
    Morvane::SoundSystem::SoundData soundPlayerNoWeapon;
    bool hasWeapon = false;
    platform::Ref<platform::ParticleSystem> hitVfx;
    std::vector<int> listLevelHasWeapon{3, 4, 5, 7, 8};
    bool isFighting = false;
    float coolDownDuration = 0.05f;
    float lastTimeGiveDamage = -1e9f;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void SetTarget(platform::Transform* t) override;
    void Fight() override;
    void TakeDamage(const CombatData& combatData) override;
    void Die() override;
    void StopCombat() override;
    void MinusHp(float amount) override { ApplyDamage(amount); }
    void StopFight() override;

    // On "punch": one hit on the target.
    void GiveDamage();

private:
    bool CheckTarget();
    float DistanceToTarget() const;
    void SetAgentEnabled(bool enabled);

    // The "punch" subscription, made by the first Fight() only.
    Morvane::RxSystem::DisposablePtr m_punch;
};

}  // namespace CombatSystem
