/*
 * Enters the animation clip, controller and animator types in a registry under the names engine
 * data uses, once per registry.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

void RegisterAnimTypes(ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("anim")) return;
    registry.Register<AnimationClip>("AnimationClip");
    registry.Register<AnimatorController>("AnimatorController");
    registry.Register<Animator>("Animator");
}

}  // namespace platform
