#pragma once
// Registers the render module's component and asset types with engine data.

namespace platform {
class ComponentRegistry;
// Once per registry; later calls do nothing.
void RegisterRenderTypes(ComponentRegistry& registry);
}  // namespace platform
