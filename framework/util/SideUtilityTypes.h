#pragma once
// Registers the side utilities' components for engine data.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::Utilities {
void RegisterSideUtilityTypes(platform::ComponentRegistry& registry);
}
