/*
 * Holds one wheel slot's prize and shows its icon and amount text.
 */
#include "game/popups/SpinSlotUI.h"

namespace UI {

void SpinSlotUI::Fields(platform::FieldVisitor& v) {
    v("imageItem", imageItem);
    v("textAmount", textAmount);
    v("itemAmount", itemAmount);
}

void SpinSlotUI::SetInfo(DataSystem::ItemNameType type, const platform::Sprite* sprite,
                         const std::string& amountText, float amount) {
    // The prize is stored before the widgets are touched, so it is right even when the image or
    // label is missing.
    itemNameType = type;
    itemAmount = amount;
    if (platform::Image* image = imageItem.Lock()) image->set_sprite(sprite);
    if (platform::TextLabel* text = textAmount.Lock()) text->set_text(amountText);
}

}  // namespace UI
