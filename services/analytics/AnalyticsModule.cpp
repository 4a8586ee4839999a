/*
 * Registers the analytics manager, the back-end base type and two concrete back ends with the
 * component registry, under the names given here.
 */
#include "services/analytics/AnalyticsModule.h"

#include "platform/core/ComponentRegistry.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/BackendAnalyticsService.h"
#include "services/analytics/EngineAnalyticsService.h"

namespace Morvane::AnalyticsSystem {

void RegisterAnalyticsTypes(platform::ComponentRegistry& registry) {
    // A repeated call stops here, so the types are registered once per registry.
    if (!registry.MarkModuleRegistered("services_analytics")) return;
    registry.Register<AnalyticsManager>("AnalyticsManager");
    registry.Register<AnalyticsService>("AnalyticsService");
    registry.Register<EngineAnalyticsService::EngineAnalyticsService>("EngineAnalyticsService");
    // Records the link to AnalyticsService, the type AnalyticsManager's list refers to. The
    // doubled name is a namespace followed by its class.
    registry.SetBase<EngineAnalyticsService::EngineAnalyticsService, AnalyticsService>();
    registry.Register<BackendAnalyticsService::BackendAnalyticsService>("BackendAnalyticsService");
    registry.SetBase<BackendAnalyticsService::BackendAnalyticsService, AnalyticsService>();
}

}  // namespace Morvane::AnalyticsSystem
