/*
 * Registers the data table types by name with a component registry.
 */
#include "game/data/DataModule.h"

#include "game/data/CharacterCombatTable.h"
#include "game/data/LevelFailedInfoTable.h"
#include "game/data/LuckySpinTable.h"
#include "platform/core/ComponentRegistry.h"

namespace DataSystem {

void RegisterDataTypes(platform::ComponentRegistry& registry) {
    // Marking and testing happen in one call, so a repeated call returns before registering a type
    // twice.
    if (!registry.MarkModuleRegistered("game_data")) return;
    registry.Register<CharacterCombatTable>("CharacterCombatTable");
    registry.Register<LevelFailedInfoTable>("LevelFailedInfoTable");
    registry.Register<LuckySpinTable>("LuckySpinTable");
}

}  // namespace DataSystem
