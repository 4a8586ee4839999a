#pragma once
// Registration of the ads layer's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::AdsSystem {

// Registers AdsManager, the mediation network, the consent popup, the
// auto-show components and the samples with their button methods. Once per
// registry.
void RegisterAdsTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::AdsSystem
