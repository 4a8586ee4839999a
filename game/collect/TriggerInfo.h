#pragma once
// One touch of a road object by a crowd member.

#include "platform/core/SceneObject.h"

namespace CollectSystem {

struct TriggerInfo {
    // The object carrying the TriggerActivator (a crowd member).
    platform::SceneObject* activator = nullptr;
    // The object of the touched collider.
    platform::SceneObject* triggerable = nullptr;
    // World position of the touched collider's object.
    platform::Vector3 triggerPosition{0};
};

}  // namespace CollectSystem
