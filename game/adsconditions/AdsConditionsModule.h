#pragma once
// Registration of the game's show conditions of the ad formats.

namespace platform {
class ComponentRegistry;
}

// Once per registry.
void RegisterAdsConditionTypes(platform::ComponentRegistry& registry);
