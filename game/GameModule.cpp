#include "game/GameModule.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace Game {

void RegisterGameTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game")) return;
}

void RegisterGameHooks(platform::Engine& engine) {
    (void)engine;
}

}  // namespace Game
