/*
 * Shows a pickup as a display copy and trades it for a crowd member on touch. Awake picks the
 * prefab by type and sets the level on its copy; Activate passes the same type and level to the
 * crowd.
 */
#include "game/collect/AllyTriggerable.h"

#include "game/collect/RoadContact.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace CollectSystem {

void AllyTriggerable::Fields(platform::FieldVisitor& v) {
    v("characterType", characterType);
    v("characterLevel", characterLevel);
    v("listCharacter", listCharacter);
}

void AllyTriggerable::Awake() {
    for (const auto& r : listCharacter) {
        const CharacterSystem::Character* prefab = r.Lock();
        if (!prefab || prefab->characterType != characterType) continue;
        // The copy goes under this object, so the prefab's local position is set on it again to
        // keep its offset from the pickup.
        const platform::Vector3 local = prefab->transform()->localPosition();
        auto* copy = platform::Engine::Require().Instantiate(prefab, transform());
        copy->transform()->set_localPosition(local);
        copy->SetLevel(characterLevel);
        character = copy;
    }
}

void AllyTriggerable::Activate(TriggerInfo info) {
    const RoadContact contact = RoadContact::Of(info);
    if (!contact.crowd) return;
    gameObject()->SetActive(false);
    // JumpBooster stores actualY as a jump starts, so a member that touches this in mid-air
    // doesn't pass on its raised height.
    const float y = contact.member ? contact.member->actualY : info.triggerPosition.y;
    contact.crowd->AddCharacterAtPosition({info.triggerPosition.x, y, info.triggerPosition.z}, characterType,
                                          characterLevel);
}

}  // namespace CollectSystem
