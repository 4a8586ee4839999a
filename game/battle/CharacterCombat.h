#pragma once
// The fighter base: stats from the character table read at the fight start,
// health and the health bar of its side. A fighter is a character object
// that also carries one fighter kind (melee or range). Main thread only.

#include "game/battle/ICombat.h"
#include "game/character/Character.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace CombatSystem {

class CharacterCombat : public platform::Behaviour {
public:
    platform::Ref<CharacterSystem::Character> character;
    platform::Ref<platform::Image> healthBarPlayer;
    platform::Ref<platform::Image> healthBarEnemy;
    platform::Ref<platform::SceneObject> healthBarCanvas;
    platform::Ref<platform::Transform> target;
    float currentHealth = 0;
    bool isOnEnemySide = false;
    float DamagePerHit = 0;
    float MaxHealth = 0;
    float SecondsBetweenHits = 0;  // read with the stats, never used
    float CoinReward = 0;

    void Fields(platform::FieldVisitor& v) override;

    virtual void MinusHp(float amount) = 0;
    virtual void StopFight() = 0;

    // currentHealth at 0 or below hides the bar and shows 0; otherwise the
    // side's bar shows currentHealth / MaxHealth.
    void UpdateHealthUI();
    // Shows or hides the bar holder; shown, only the side's bar is visible.
    void SetEnableHealthUI(bool flag);
    bool IsDeath() const { return currentHealth <= 0; }
    // The stats of the character's (type, level) row; full health.
    void GetAllProperties();

    // The fighter kind as the battle speaks to it.
    ICombat* Combat() { return dynamic_cast<ICombat*>(this); }
    // The object of the character's current level model, or nullptr.
    platform::SceneObject* CurrentModel() const;

protected:
    // The target check of both kinds: true when the target is none, not a
    // fighter, or dead (then the nearest living opponent, if any, is taken
    // through `retarget`); false while it lives.
    bool CheckTargetDead(void (*retarget)(CharacterCombat&, platform::Transform*));
    // currentHealth -= amount, the bar follows, and Die() at 0 or below.
    void ApplyDamage(float amount);
    // True while the level is in its Fight state.
    static bool InFight();
};

// The fighter of `object`, or nullptr.
CharacterCombat* CombatOf(const platform::SceneObject* object);
CharacterCombat* CombatOf(const platform::Transform* transform);

}  // namespace CombatSystem
