/*
 * Passes each touch to RoadContact and keeps no state, so it works on every touch.
 */
#include "game/collect/DestructiveTriggerable.h"

#include "game/collect/RoadContact.h"

namespace CollectSystem {

void DestructiveTriggerable::Activate(TriggerInfo info) {
    RoadContact::Of(info).RemoveMember();
}

}  // namespace CollectSystem
