/*
 * Enters five component types in the caller's registry, each under a fixed text name for engine
 * data to use.
 */
#include "framework/util/SideUtilityTypes.h"

#include "framework/util/AnimationBaker.h"
#include "framework/util/FPSCounter.h"
#include "framework/util/SkeletonMotionCopy.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::Utilities {

void RegisterSideUtilityTypes(platform::ComponentRegistry& registry) {
    // The first call on a registry marks the module and goes on; a repeat call returns here, so no
    // type is registered twice.
    if (!registry.MarkModuleRegistered("side-utilities")) return;
    registry.Register<FPSCounter>("FPSCounter");
    registry.Register<CoroutineRunner>("CoroutineRunner");
    registry.Register<SkeletonMotionCopy::SkeletonMotionSource>("SkeletonMotionSource");
    registry.Register<SkeletonMotionCopy::SkeletonMotionFollower>("SkeletonMotionFollower");
    registry.Register<AnimationBaker>("AnimationBaker");
}

}  // namespace Morvane::Utilities
