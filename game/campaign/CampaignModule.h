#pragma once
// Registration of the campaign data's component types.

namespace platform {
class ComponentRegistry;
}

namespace DataSystem {

// Registers LevelManager. Once per registry.
void RegisterCampaignTypes(platform::ComponentRegistry& registry);

}  // namespace DataSystem
