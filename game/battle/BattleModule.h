#pragma once
// Registration of the battle's component types.

namespace platform {
class ComponentRegistry;
}

namespace CombatSystem {

// Registers the battle controller, the two fighter kinds and the bullet. Once per registry.
void RegisterBattleTypes(platform::ComponentRegistry& registry);

}  // namespace CombatSystem
