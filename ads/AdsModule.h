#pragma once
// Registration of the ads layer's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::AdsSystem {

// Registers AdsManager and the sample components, with the samples' button
// methods. Once per registry.
void RegisterAdsTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::AdsSystem
