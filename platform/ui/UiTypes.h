#pragma once
// Registers the UI module's component and asset types with engine data.

namespace platform {
class ComponentRegistry;
// Once per registry; later calls do nothing. Registers the render types too.
void RegisterUiTypes(ComponentRegistry& registry);
}  // namespace platform
