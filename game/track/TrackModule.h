#pragma once
// Registration of the track's and the run's component types.

namespace platform {
class ComponentRegistry;
}

namespace ModuleSystem {
// Registers the road modules, their connector, the player's follower,
// steering and controller, and the camera. Once per registry.
void RegisterTrackTypes(platform::ComponentRegistry& registry);
}  // namespace ModuleSystem
