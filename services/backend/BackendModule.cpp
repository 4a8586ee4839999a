/*
 * Makes the backend components known to the registry under their type names. The module mark is
 * tested first, so a repeated call returns without registering the types again.
 */
#include "services/backend/BackendModule.h"

#include "platform/core/ComponentRegistry.h"
#include "services/backend/BackendManager.h"
#include "services/backend/CloudMessagingManager.h"

namespace Morvane::BackendSystem {

void RegisterBackendTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("services_backend")) return;
    registry.Register<BackendManager>("BackendManager");
    registry.Register<CloudMessagingManager>("CloudMessagingManager");
}

}  // namespace Morvane::BackendSystem
