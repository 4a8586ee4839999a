/*
 * Registers the sample components together with the service modules they call, once per registry.
 */
#include "services/sample/ServicesSampleModule.h"

#include "platform/core/ComponentRegistry.h"
#include "services/analytics/AnalyticsModule.h"
#include "services/remoteconfig/RemoteConfigModule.h"
#include "services/sample/TestAnalyticsSystem.h"
#include "services/sample/TestRemoteConfigSystem.h"

namespace Morvane {

void RegisterServicesSampleTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("services_sample")) return;
    // Both service modules keep a mark of their own, so it does no harm when the application has
    // registered remote configuration on this registry before.
    RemoteConfigSystem::RegisterRemoteConfigTypes(registry);
    AnalyticsSystem::RegisterAnalyticsTypes(registry);
    registry.Register<RemoteConfigSystem::TestRemoteConfigSystem>("TestRemoteConfigSystem");
    registry.Register<AnalyticsSystem::TestAnalyticsSystem>("TestAnalyticsSystem");
}

}  // namespace Morvane
