#pragma once
// The special character gift popup: shows the offered character's icon,
// damage, health and type badge; a rewarded ad places it on the board.
// Closing it while the board's gift is out sends the gift to its HUD button.
// Main thread only.

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class CharacterGiftUIManager : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::Image> imagePreview;
    platform::Ref<platform::TextLabel> textDamage;
    platform::Ref<platform::TextLabel> textHealth;
    platform::Ref<platform::Button> buttonClose;
    platform::Ref<platform::Button> buttonWatchAds;
    platform::Ref<platform::Image> imageCharacterType;
    platform::Ref<platform::Sprite> meleeSprite;
    platform::Ref<platform::Sprite> rangeSprite;
    // --- run time: the offered character ---
    CharacterSystem::CharacterType characterType = CharacterSystem::CharacterType::Null;
    int lv = 0;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    // Shows the table icon of (ct, level), damage and health (rounded), the badge; stores the offer.
    void SetInfo(CharacterSystem::CharacterType ct, int level, float damage, float health);
    void ButtonClose_OnClick();
    void ButtonWatchAds_OnClick();

private:
    void OnRewarded();
};

}  // namespace UI
