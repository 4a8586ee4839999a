/*
 * Adds the battle's component types to a registry under text names, and does nothing when the
 * module is already marked there.
 */
#include "game/battle/BattleModule.h"

#include "game/battle/Bullet.h"
#include "game/battle/CombatController.h"
#include "game/battle/MeleeCombat.h"
#include "game/battle/RangeCombat.h"
#include "platform/core/ComponentRegistry.h"

namespace CombatSystem {

void RegisterBattleTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game_battle")) return;
    registry.Register<CharacterCombat>("CharacterCombat");
    registry.Register<CombatController>("CombatController");
    registry.Register<MeleeCombat>("MeleeCombat");
    registry.Register<RangeCombat>("RangeCombat");
    // Ties both fighter kinds to CharacterCombat, the type the battle code asks for in its
    // GetComponent calls.
    registry.SetBase<MeleeCombat, CharacterCombat>();
    registry.SetBase<RangeCombat, CharacterCombat>();
    registry.Register<Bullet>("Bullet");
}

}  // namespace CombatSystem
