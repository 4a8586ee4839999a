#pragma once
// The check a road object makes of its editor references when it is
// created: each one missing is logged, naming the object, and the object
// goes on without it (each use tests the reference).

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace CollectSystem {

// Logs "<type> on "<object>" lacks its <field>" when `alive` is false; returns `alive`.
inline bool CheckReference(const platform::Behaviour* owner, const char* type, const char* field,
                           bool alive) {
    if (!alive)
        platform::Log::Error(std::string(type) + " on \"" + owner->gameObject()->name() + "\" lacks its " +
                             field);
    return alive;
}

}  // namespace CollectSystem
