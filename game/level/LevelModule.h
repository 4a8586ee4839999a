#pragma once
// Registration of the level flow's component types.

namespace platform {
class ComponentRegistry;
}

namespace LevelSystem {

// Registers LevelController and the no-internet popup. Once per registry.
void RegisterLevelTypes(platform::ComponentRegistry& registry);

}  // namespace LevelSystem
