#pragma once
// Registers the framework UI module's component and asset types (windows,
// views, their animations and sorting tables, progress bars)
// with engine data, together with the platform UI and animation types and
// the reactive types they build on.

namespace platform {
class ComponentRegistry;
}

namespace Morvane {

// Once per registry; later calls do nothing.
void RegisterFrameworkUiTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane
