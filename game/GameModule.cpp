#include "game/GameModule.h"

#include "game/campaign/CampaignModule.h"
#include "game/config/GameConfigModule.h"
#include "game/data/DataModule.h"
#include "game/level/LevelModule.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace Game {

void RegisterGameTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game")) return;
    // Game data: campaign, level state, tables.
    DataSystem::RegisterCampaignTypes(registry);
    LevelSystem::RegisterLevelTypes(registry);
    DataSystem::RegisterDataTypes(registry);
}

void RegisterGameHooks(platform::Engine& engine) {
    // Game data: the remote-configuration defaults, before any game object starts.
    RegisterGameConfigHooks(engine);
}

}  // namespace Game
