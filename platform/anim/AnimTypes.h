#pragma once
// Registers the animation module's component and asset types with engine data.

namespace platform {
class ComponentRegistry;
// Once per registry; later calls do nothing.
void RegisterAnimTypes(ComponentRegistry& registry);
}  // namespace platform
