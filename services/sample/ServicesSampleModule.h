#pragma once
// Registration of the services' sample components, played by the sample scenes.

namespace platform {
class ComponentRegistry;
}

namespace Morvane {

// Registers the analytics and remote-configuration types the samples stand
// on, then TestAnalyticsSystem and TestRemoteConfigSystem. Once per registry.
void RegisterServicesSampleTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane
