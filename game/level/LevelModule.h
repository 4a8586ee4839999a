#pragma once
// Registration of the level flow's component types.

namespace platform {
class ComponentRegistry;
}

namespace LevelSystem {

// Registers LevelController. Once per registry.
void RegisterLevelTypes(platform::ComponentRegistry& registry);

}  // namespace LevelSystem
