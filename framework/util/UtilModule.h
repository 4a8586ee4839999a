#pragma once
// Registration of the utility module's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::Utilities {

// Registers AnimationEventAdapter (with its clip-event method "FireEvent") and
// the sample TestAnimationEvent ("FireProjectile"). Once per registry.
void RegisterUtilTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::Utilities
