#pragma once
// Registration of the game's data tables.

namespace platform {
class ComponentRegistry;
}

namespace DataSystem {

// Registers CharacterCombatTable, LevelFailedInfoTable and LuckySpinTable. Once per registry.
void RegisterDataTypes(platform::ComponentRegistry& registry);

}  // namespace DataSystem
