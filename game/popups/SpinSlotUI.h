#pragma once
// One slot of the lucky wheel: its icon and amount text, and the prize it
// grants (coins or characters, and how many). Main thread.

#include <string>

#include "game/data/ItemNameExtension.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class SpinSlotUI : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::Image> imageItem;
    platform::Ref<platform::TextLabel> textAmount;
    // --- the prize, set by the wheel at each opening ---
    float itemAmount = 0;  // coins for a coin slot, characters for a character slot
    DataSystem::ItemNameType itemNameType = DataSystem::ItemNameType::Null;

    void Fields(platform::FieldVisitor& v) override;

    // Stores the kind and the amount, sets the icon and the text.
    void SetInfo(DataSystem::ItemNameType type, const platform::Sprite* sprite, const std::string& amountText,
                 float amount);
};

}  // namespace UI
