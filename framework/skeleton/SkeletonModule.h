#pragma once
// Registration of the skeleton motion copy's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::Utilities {

// Registers SkeletonMotionSource and SkeletonMotionFollower. Once per registry.
void RegisterSkeletonTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::Utilities
