#pragma once
// The load-time hook of the game's remote-configuration key table.

namespace platform {
class Engine;
}

// Adds GameConfigLibrary::AutoInitGameConfigManager as an after-first-scene hook.
void RegisterGameConfigHooks(platform::Engine& engine);
