/*
 * Makes the animation components known to a registry under their text names.
 */
#include "framework/animation/AnimationModule.h"

#include "framework/animation/AnimationBaker.h"
#include "framework/animation/AnimationEventAdapter.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::Utilities {

void RegisterAnimationTypes(platform::ComponentRegistry& registry) {
    // A second call for the same registry stops here, before anything is registered twice.
    if (!registry.MarkModuleRegistered("framework_animation")) return;
    registry.Register<AnimationEventAdapter>("AnimationEventAdapter");
    registry.Method<AnimationEventAdapter>("FireEvent", &AnimationEventAdapter::FireEvent);
    registry.Register<AnimationBaker>("AnimationBaker");
}

}  // namespace Morvane::Utilities
