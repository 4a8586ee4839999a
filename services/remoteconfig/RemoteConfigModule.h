#pragma once
// Registration of the remote-configuration module's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::RemoteConfigSystem {

// Registers RemoteConfigManager, RemoteConfigService and
// BackendRemoteConfigService. Once per registry.
void RegisterRemoteConfigTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::RemoteConfigSystem
