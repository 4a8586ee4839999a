#pragma once
// One hit: who dealt it (the melee fighter, or the bullet of a ranged one),
// who takes it, and how much health it takes.

namespace platform {
class SceneObject;
}

namespace CombatSystem {

struct CombatData {
    platform::SceneObject* attacker = nullptr;
    platform::SceneObject* defender = nullptr;
    float damageTaken = 0;
};

}  // namespace CombatSystem
