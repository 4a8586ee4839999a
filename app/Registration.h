#pragma once
// Everything the player registers before the first scene: the component and
// asset types of every layer, and the load-time hooks.

namespace platform {
class ComponentRegistry;
class Engine;
}  // namespace platform

namespace player {

void RegisterAllTypes(platform::ComponentRegistry& registry);
void RegisterLoadTimeHooks(platform::Engine& engine);

}  // namespace player
