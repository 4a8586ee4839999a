#pragma once
// What the battle asks of a fighter.

#include "game/battle/CombatData.h"

namespace platform {
class Transform;
}

namespace CombatSystem {

class ICombat {
public:
    virtual ~ICombat() = default;
    // Takes `target` as the opponent (a melee fighter walks to it).
    virtual void SetTarget(platform::Transform* target) = 0;
    // Starts attacking the target.
    virtual void Fight() = 0;
    // Ignored by a dead fighter.
    virtual void TakeDamage(const CombatData& combatData) = 0;
    virtual void Die() = 0;
    // Stops attacking (and walking).
    virtual void StopCombat() = 0;
};

}  // namespace CombatSystem
