#pragma once
// Registers the physics module's component and asset types with engine data.

namespace platform {
class ComponentRegistry;
// Once per registry; later calls do nothing.
void RegisterPhysicsTypes(ComponentRegistry& registry);
}  // namespace platform
