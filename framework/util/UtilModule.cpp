/*
 * Registers two component types and ties one method of each to a text name.
 */
#include "framework/util/UtilModule.h"

#include "framework/util/AnimationEventAdapter.h"
#include "framework/util/TestAnimationEvent.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::Utilities {

void RegisterUtilTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("framework_util")) return;
    registry.Register<AnimationEventAdapter>("AnimationEventAdapter");
    // The lookup name is the string, not the C++ identifier, so renaming the function must leave
    // this text unchanged.
    registry.Method<AnimationEventAdapter>("FireEvent", &AnimationEventAdapter::FireEvent);
    registry.Register<TestAnimationEvent>("TestAnimationEvent");
    registry.Method<TestAnimationEvent>("FireProjectile", &TestAnimationEvent::FireProjectile);
}

}  // namespace Morvane::Utilities
