#pragma once
// One tab of the character collection: its look when chosen or not, the
// character type it lists, its button, its page and the container of its cards.
// Main thread.

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace UI {

class TabButton : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::SceneObject> activeGroup;
    platform::Ref<platform::SceneObject> inactiveGroup;
    CharacterSystem::CharacterType characterType = CharacterSystem::CharacterType::Melee;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::SceneObject> tabGroup;
    platform::Ref<platform::Transform> listCardContainer;

    void Fields(platform::FieldVisitor& v) override;

    // Shows activeGroup when `flag`, inactiveGroup otherwise.
    void SetActive(bool flag);
};

}  // namespace UI
