#pragma once
// The contact bridge on each crowd member: when its collider enters another
// whose object carries an ITriggerable, that object's Activate is called.
// Main thread only (from the physics step).

#include "platform/core/Behaviour.h"
#include "platform/physics/TriggerListener.h"

namespace CollectSystem {

class TriggerActivator : public platform::Behaviour, public platform::TriggerListener {
public:
    void OnTriggerEnter(platform::Collider* other) override;
};

}  // namespace CollectSystem
