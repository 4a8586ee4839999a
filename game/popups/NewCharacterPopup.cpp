/*
 * Fills the popup's image and its two labels in a single SetInfo call and keeps no copy of the
 * values; a reference that is not live is skipped while the others are still filled.
 */
#include "game/popups/NewCharacterPopup.h"

#include "game/data/CharacterCombatTable.h"
#include "platform/values/NumberFormat.h"

namespace UI {

void NewCharacterPopup::Fields(platform::FieldVisitor& v) {
    v("imagePreview", imagePreview);
    v("textDamage", textDamage);
    v("textHealth", textHealth);
}

void NewCharacterPopup::SetInfo(CharacterSystem::CharacterType ct, int level, float damage, float health) {
    if (platform::Image* image = imagePreview.Lock())
        image->set_sprite(DataSystem::CharacterCombatTable::GetIcon(ct, level));
    if (platform::TextLabel* text = textDamage.Lock()) text->set_text(platform::FormatFloat(damage, "0"));
    if (platform::TextLabel* text = textHealth.Lock()) text->set_text(platform::FormatFloat(health, "0"));
}

}  // namespace UI
