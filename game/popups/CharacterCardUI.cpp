/*
 * Fills one collection card from the values passed in and reads no game data itself. The preview
 * goes into both the locked and the unlocked image, so SetUnlocked only has to swap the two groups
 * and may run before or after SetInfo.
 */
#include "game/popups/CharacterCardUI.h"

#include "platform/core/SceneObject.h"
#include "platform/values/NumberFormat.h"

namespace UI {

void CharacterCardUI::Fields(platform::FieldVisitor& v) {
    v("lockedGroup", lockedGroup);
    v("unlockedGroup", unlockedGroup);
    v("imagePreviewLocked", imagePreviewLocked);
    v("imagePreviewUnlocked", imagePreviewUnlocked);
    v("textHealth", textHealth);
    v("textDamage", textDamage);
}

void CharacterCardUI::SetInfo(const platform::Sprite* previewSprite, float damage, float health) {
    if (platform::Image* image = imagePreviewLocked.Lock()) image->set_sprite(previewSprite);
    if (platform::Image* image = imagePreviewUnlocked.Lock()) image->set_sprite(previewSprite);
    if (platform::TextLabel* text = textDamage.Lock()) text->set_text(platform::FormatFloat(damage, "0"));
    if (platform::TextLabel* text = textHealth.Lock()) text->set_text(platform::FormatFloat(health, "0"));
}

void CharacterCardUI::SetUnlocked(bool isUnlocked) {
    if (platform::SceneObject* o = unlockedGroup.Lock()) o->SetActive(isUnlocked);
    if (platform::SceneObject* o = lockedGroup.Lock()) o->SetActive(!isUnlocked);
}

bool CharacterCardUI::IsUnlocked() const {
    // Read back from the group's own active flag, not from a stored bool; a card without that
    // group counts as locked.
    const platform::SceneObject* o = unlockedGroup.Lock();
    return o && o->activeFlag();
}

}  // namespace UI
