#include "game/level/LevelModule.h"

#include "game/level/LevelController.h"
#include "platform/core/ComponentRegistry.h"

namespace LevelSystem {

void RegisterLevelTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game_level")) return;
    registry.Register<LevelController>("LevelController");
}

}  // namespace LevelSystem
