#pragma once
// Registration of the game's component and asset types and its load-time hooks.

namespace platform {
class ComponentRegistry;
class Engine;
}  // namespace platform

namespace Game {

// Registers every component and asset type of the game. Once per registry.
void RegisterGameTypes(platform::ComponentRegistry& registry);
// Adds the game's load-time hooks to the engine.
void RegisterGameHooks(platform::Engine& engine);

}  // namespace Game
