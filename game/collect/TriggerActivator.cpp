/*
 * Turns a physics contact into an Activate call on the touched object.
 */
#include "game/collect/TriggerActivator.h"

#include "game/collect/ITriggerable.h"
#include "platform/physics/Collider.h"

namespace CollectSystem {

void TriggerActivator::OnTriggerEnter(platform::Collider* other) {
    platform::SceneObject* touched = other->gameObject();
    // The position passed is that of the touched object and not the point of contact.
    if (auto* target = touched->GetComponent<ITriggerable>())
        target->Activate(TriggerInfo{gameObject(), touched, touched->transform()->position()});
}

}  // namespace CollectSystem
