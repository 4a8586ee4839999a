#pragma once
// Cheat mode: a button that puts an enemy of its type, at the level typed in
// its text field, on the first empty enemy cell. Main thread only.

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace BattleBoardSystem {

class ButtonAddEnemy : public platform::Behaviour {
public:
    platform::Ref<platform::Button> button;
    platform::Ref<platform::InputField> level;
    CharacterSystem::CharacterType ct = CharacterSystem::CharacterType::Melee;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    // Adds the enemy; a text that is not a whole number logs and adds nothing.
    void OnClick();
};

}  // namespace BattleBoardSystem
