#pragma once
// One tab of the character collection: its active and inactive faces, the
// character type it lists and the container of its cards. Main thread.

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Button;
class Transform;
}  // namespace platform

namespace UI {

class TabButton : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> activeGroup;
    platform::Ref<platform::SceneObject> inactiveGroup;
    CharacterSystem::CharacterType characterType = CharacterSystem::CharacterType::Melee;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::SceneObject> tabGroup;
    platform::Ref<platform::Transform> listCardContainer;

    void Fields(platform::FieldVisitor& v) override;
    // Shows the active face when `flag`, else the inactive one.
    void SetActive(bool flag);
};

}  // namespace UI
