/*
 * Sets off a group of TNTs once: the flag goes up before the loop, and references that no longer
 * resolve are skipped.
 */
#include "game/obstacle/TNTManager.h"

#include "game/obstacle/TNT.h"

namespace ObstacleBehaviourSystem {

void TNTManager::Fields(platform::FieldVisitor& v) {
    v("listTNT", listTNT);
}

void TNTManager::Activate(CollectSystem::TriggerInfo) {
    if (isActivated || !bombShowed) return;
    isActivated = true;
    for (const auto& r : listTNT)
        if (TNT* tnt = r.Lock()) tnt->Explode();
}

}  // namespace ObstacleBehaviourSystem
