/*
 * Makes the level manager available by type name; the module mark turns a repeated call into a
 * no-op.
 */
#include "game/campaign/CampaignModule.h"

#include "game/campaign/LevelManager.h"
#include "platform/core/ComponentRegistry.h"

namespace DataSystem {

void RegisterCampaignTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game_campaign")) return;
    registry.Register<LevelManager>("LevelManager");
}

}  // namespace DataSystem
