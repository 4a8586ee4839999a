/*
 * Removes one member through RoadContact and then turns later touches away.
 */
#include "game/collect/OneTimeDestructiveTriggerable.h"

#include "game/collect/RoadContact.h"

namespace CollectSystem {

void OneTimeDestructiveTriggerable::Activate(TriggerInfo info) {
    if (isActivated) return;
    const RoadContact contact = RoadContact::Of(info);
    // Tested here as well as in RemoveMember, so that a touch that removes nobody doesn't use it
    // up.
    if (!contact.member || !contact.crowd) return;
    contact.RemoveMember();
    isActivated = true;
}

}  // namespace CollectSystem
