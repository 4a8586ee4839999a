/*
 * Enters the remote-configuration components in a registry under their text names, once per
 * registry, because a repeated call stops at the module mark.
 */
#include "services/remoteconfig/RemoteConfigModule.h"

#include "platform/core/ComponentRegistry.h"
#include "services/remoteconfig/BackendRemoteConfigService.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace Morvane::RemoteConfigSystem {

void RegisterRemoteConfigTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("services_remoteconfig")) return;
    registry.Register<RemoteConfigManager>("RemoteConfigManager");
    registry.Register<RemoteConfigService>("RemoteConfigService");
    registry.Register<RemoteConfigServices::BackendRemoteConfigService>("BackendRemoteConfigService");
    // RemoteConfigService has pure virtual methods, so an object of that type is in fact a derived
    // one; this records the backend as such a type.
    registry.SetBase<RemoteConfigServices::BackendRemoteConfigService, RemoteConfigService>();
}

}  // namespace Morvane::RemoteConfigSystem
