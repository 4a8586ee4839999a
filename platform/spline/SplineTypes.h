#pragma once
// Registers the spline module's component types with engine data.

namespace platform {
class ComponentRegistry;
// Once per registry; later calls do nothing.
void RegisterSplineTypes(ComponentRegistry& registry);
}  // namespace platform
