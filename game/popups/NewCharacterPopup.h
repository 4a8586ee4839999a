#pragma once
// The popup that greets a new highest character level reached by merging:
// the character's icon, damage and health. Opened and closed through
// UIController. Main thread.

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class NewCharacterPopup : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::Image> imagePreview;
    platform::Ref<platform::TextLabel> textDamage;
    platform::Ref<platform::TextLabel> textHealth;

    void Fields(platform::FieldVisitor& v) override;

    // The table icon of (ct, level); damage and health rounded to whole numbers.
    void SetInfo(CharacterSystem::CharacterType ct, int level, float damage, float health);
};

}  // namespace UI
