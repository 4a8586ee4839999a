#pragma once
// Registration of the road objects' component types: pickups, traps,
// self-moving obstacles, buttons with what they switch, TNT and spawners.

namespace platform {
class ComponentRegistry;
}

namespace ObstacleBehaviourSystem {
// Once per registry.
void RegisterRoadObjectTypes(platform::ComponentRegistry& registry);
}  // namespace ObstacleBehaviourSystem
