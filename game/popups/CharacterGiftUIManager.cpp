/*
 * Runs the popup that offers a special character for a rewarded ad. SetInfo fills the widgets and
 * stores the type and level that OnRewarded later hands to MergeController, so it must run before
 * the ad button is used. Both ways out also settle the board's gift: a finished ad hides it, while
 * a plain close moves it to the HUD.
 */
#include "game/popups/CharacterGiftUIManager.h"

#include "game/board/BattleBoardManager.h"
#include "game/board/BattleGift.h"
#include "game/board/MergeController.h"
#include "game/data/CharacterCombatTable.h"
#include "game/popups/RewardedRequest.h"
#include "game/ui/UIController.h"
#include "platform/values/NumberFormat.h"

namespace UI {

using CharacterSystem::CharacterType;

namespace {

// Null when there is no board or its gift no longer resolves, so callers must check.
BattleBoardSystem::BattleSpecialCharacterGift* BoardCharacterGift() {
    BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance();
    return board ? board->characterGift.Lock() : nullptr;
}

}  // namespace

void CharacterGiftUIManager::Fields(platform::FieldVisitor& v) {
    v("imagePreview", imagePreview);
    v("textDamage", textDamage);
    v("textHealth", textHealth);
    v("buttonClose", buttonClose);
    v("buttonWatchAds", buttonWatchAds);
    v("imageCharacterType", imageCharacterType);
    v("meleeSprite", meleeSprite);
    v("rangeSprite", rangeSprite);
}

void CharacterGiftUIManager::Awake() {
    const platform::Ref<CharacterGiftUIManager> self(this);
    if (platform::Button* b = buttonClose.Lock())
        b->onClick.AddListener([self] {
            if (CharacterGiftUIManager* m = self.Lock()) m->ButtonClose_OnClick();
        });
    if (platform::Button* b = buttonWatchAds.Lock())
        b->onClick.AddListener([self] {
            if (CharacterGiftUIManager* m = self.Lock()) m->ButtonWatchAds_OnClick();
        });
}

void CharacterGiftUIManager::SetInfo(CharacterType ct, int level, float damage, float health) {
    if (platform::Image* image = imagePreview.Lock())
        image->set_sprite(DataSystem::CharacterCombatTable::GetIcon(ct, level));
    if (platform::TextLabel* text = textDamage.Lock()) text->set_text(platform::FormatFloat(damage, "0"));
    if (platform::TextLabel* text = textHealth.Lock()) text->set_text(platform::FormatFloat(health, "0"));
    // Every type other than Melee, Null included, gets the range badge.
    if (platform::Image* badge = imageCharacterType.Lock())
        badge->set_sprite(ct == CharacterType::Melee ? meleeSprite.Lock() : rangeSprite.Lock());
    // Only these two values decide the reward; damage and health are just displayed.
    characterType = ct;
    lv = level;
}

void CharacterGiftUIManager::ButtonWatchAds_OnClick() {
    const platform::Ref<CharacterGiftUIManager> self(this);
    ShowRewardedAds(*this, "in_game", "gift_special_character", [self](bool finished) {
        // The popup may be gone by the time the ad ends, so the reference is locked again. An
        // unfinished ad grants nothing.
        if (CharacterGiftUIManager* m = self.Lock(); m && finished) m->OnRewarded();
    });
}

void CharacterGiftUIManager::OnRewarded() {
    if (BattleBoardSystem::MergeController* merge = BattleBoardSystem::MergeController::Instance())
        merge->AddSpecialCharacter(characterType, lv);
    // A claimed gift is hidden and its HUD button disabled below, instead of being moved to the
    // HUD as on a plain close.
    if (BattleBoardSystem::BattleSpecialCharacterGift* gift = BoardCharacterGift()) gift->HideGift();
    if (UIController* ui = UIController::Instance()) {
        ui->CloseCharacterGiftUI();
        ui->SetEnableCharacterGiftButton(false);
    }
}

void CharacterGiftUIManager::ButtonClose_OnClick() {
    if (UIController* ui = UIController::Instance()) ui->CloseCharacterGiftUI();
    // A gift that is already hidden is left alone.
    if (BattleBoardSystem::BattleSpecialCharacterGift* gift = BoardCharacterGift(); gift && !gift->isHidden)
        gift->MoveToUI();
}

}  // namespace UI
