#pragma once
// Registration of the animation module's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::Utilities {

// Registers AnimationEventAdapter (with its clip-event method "FireEvent") and
// AnimationBaker. Once per registry.
void RegisterAnimationTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::Utilities
