#pragma once
// Registration of the game's analytics components.

namespace platform {
class ComponentRegistry;
}

namespace AnalyticsSystem {

// Once per registry.
void RegisterGameAnalyticsTypes(platform::ComponentRegistry& registry);

}  // namespace AnalyticsSystem
