/*
 * Enters the component types of the merge board into the registry handed in, all in one function
 * behind a guard so that a repeated call changes nothing. Each type gets a text name equal to its
 * class name, and the one cell variant is also tied to its base type.
 */
#include "game/board/BoardModule.h"

#include "game/board/BattleBoardManager.h"
#include "game/board/BattleGift.h"
#include "game/board/BattleLevelManager.h"
#include "game/board/ButtonAddEnemy.h"
#include "game/board/CharacterDeleteArea.h"
#include "game/board/DeleteCellManager.h"
#include "game/board/MergeCellManager.h"
#include "game/board/MergeController.h"
#include "platform/core/ComponentRegistry.h"

namespace BattleBoardSystem {

void RegisterBoardTypes(platform::ComponentRegistry& registry) {
    // The module mark comes first: a second call with the same registry returns here, before any
    // type is registered twice.
    if (!registry.MarkModuleRegistered("game_board")) return;
    registry.Register<MergeCellManager>("MergeCellManager");
    registry.Register<DeleteCellManager>("DeleteCellManager");
    // Comes after both registrations, so the two types are already known when they are linked.
    registry.SetBase<DeleteCellManager, MergeCellManager>();
    registry.Register<BattleBoardManager>("BattleBoardManager");
    registry.Register<BattleLevelManager>("BattleLevelManager");
    registry.Register<MergeController>("MergeController");
    registry.Register<CharacterDeleteArea>("CharacterDeleteArea");
    registry.Register<BattleCoinGift>("BattleCoinGift");
    registry.Register<BattleSpecialCharacterGift>("BattleSpecialCharacterGift");
    registry.Register<ButtonAddEnemy>("ButtonAddEnemy");
}

}  // namespace BattleBoardSystem
