/*
 * Hands the configuration start-up function to the engine as a hook to call later.
 */
#include "game/config/GameConfigModule.h"

#include "game/config/GameConfigLibrary.h"
#include "platform/core/Engine.h"

void RegisterGameConfigHooks(platform::Engine& engine) {
    engine.AddAfterFirstSceneHook(&GameConfigLibrary::AutoInitGameConfigManager);
}
