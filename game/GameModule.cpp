#include "game/GameModule.h"

#include "game/adsconditions/AdsConditionsModule.h"
#include "game/analytics/AnalyticsModule.h"
#include "game/battle/BattleModule.h"
#include "game/board/BoardModule.h"
#include "game/boot/BootGame.h"
#include "game/campaign/CampaignModule.h"
#include "game/character/Character.h"
#include "game/character/CharacterAnimController.h"
#include "game/character/CharacterLevelManager.h"
#include "game/character/CharacterManager.h"
#include "game/character/CharacterUIManager.h"
#include "game/character/CharacterVfxManager.h"
#include "game/character/NormalCharacter.h"
#include "game/cheat/CheatModule.h"
#include "game/collect/ItemDoorRedBlue.h"
#include "game/collect/TriggerActivator.h"
#include "game/config/GameConfigModule.h"
#include "game/data/DataModule.h"
#include "game/level/LevelModule.h"
#include "game/obstacle/RoadObjectModule.h"
#include "game/popups/PopupsModule.h"
#include "game/purchase/PurchaseModule.h"
#include "game/track/TrackModule.h"
#include "game/ui/CharacterCanvas.h"
#include "game/ui/LevelFailedUI.h"
#include "game/ui/LevelWinUI.h"
#include "game/ui/UIController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace Game {

void RegisterGameTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game")) return;
    // Game data: campaign, level state, tables.
    DataSystem::RegisterCampaignTypes(registry);
    LevelSystem::RegisterLevelTypes(registry);
    DataSystem::RegisterDataTypes(registry);
    // The crowd, its members and the gates.
    registry.Register<CharacterSystem::Character>("Character");
    registry.Register<CharacterSystem::NormalCharacter>("NormalCharacter");
    registry.SetBase<CharacterSystem::NormalCharacter, CharacterSystem::Character>();
    registry.Register<CharacterSystem::CharacterLevelManager>("CharacterLevelManager");
    registry.Register<CharacterSystem::CharacterAnimController>("CharacterAnimController");
    registry.Register<CharacterSystem::CharacterVfxManager>("CharacterVfxManager");
    registry.Register<CharacterSystem::CharacterManager>("CharacterManager");
    registry.Register<CharacterSystem::CharacterUIManager>("CharacterUIManager");
    registry.Register<UI::CharacterCanvas>("CharacterCanvas");
    registry.Register<CollectSystem::TriggerActivator>("TriggerActivator");
    registry.Register<CollectSystem::ItemDoorRedBlue>("ItemDoorRedBlue");
    // The track, the player's run along it and the camera.
    ModuleSystem::RegisterTrackTypes(registry);
    // Everything else on the road.
    ObstacleBehaviourSystem::RegisterRoadObjectTypes(registry);
    // The merge board and the battle, and the screens' entry they call.
    BattleBoardSystem::RegisterBoardTypes(registry);
    CombatSystem::RegisterBattleTypes(registry);
    registry.Register<UI::UIController>("UIController");
    // The result screens.
    registry.Register<UI::LevelWinUI>("LevelWinUI");
    registry.Register<UI::LevelFailedUI>("LevelFailedUI");
    // Analytics, the ads' show conditions and the purchase grant.
    AnalyticsSystem::RegisterGameAnalyticsTypes(registry);
    RegisterAdsConditionTypes(registry);
    RegisterGamePurchaseTypes(registry);
    // The start-up sequence of the boot scene.
    RegisterBootTypes(registry);
    // The testers' hidden menu.
    CheatSystem::RegisterCheatTypes(registry);
    // The popups, opened through the screen controller.
    UI::RegisterPopupTypes(registry);
}

void RegisterGameHooks(platform::Engine& engine) {
    // Game data: the remote-configuration defaults, before any game object starts.
    RegisterGameConfigHooks(engine);
}

}  // namespace Game
