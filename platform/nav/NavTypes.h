#pragma once
// Registers the navigation module's component types with engine data.

namespace platform {
class ComponentRegistry;
// Once per registry; later calls do nothing.
void RegisterNavTypes(ComponentRegistry& registry);
}  // namespace platform
