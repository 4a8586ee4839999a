#pragma once
// Registration of the analytics module's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::AnalyticsSystem {

// Registers AnalyticsManager, AnalyticsService, EngineAnalyticsService and
// BackendAnalyticsService. Once per registry.
void RegisterAnalyticsTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::AnalyticsSystem
