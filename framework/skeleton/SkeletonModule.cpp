/*
 * Adds the two skeleton motion components to a registry under their type names; the module mark
 * makes a repeated call return before registering anything twice.
 */
#include "framework/skeleton/SkeletonModule.h"

#include "framework/skeleton/SkeletonMotionCopy.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::Utilities {

void RegisterSkeletonTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("framework_skeleton")) return;
    registry.Register<SkeletonMotionCopy::SkeletonMotionSource>("SkeletonMotionSource");
    registry.Register<SkeletonMotionCopy::SkeletonMotionFollower>("SkeletonMotionFollower");
}

}  // namespace Morvane::Utilities
