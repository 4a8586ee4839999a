#pragma once
// Registration of the backend module's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::BackendSystem {

// Registers BackendManager and CloudMessagingManager. Once per registry.
void RegisterBackendTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::BackendSystem
