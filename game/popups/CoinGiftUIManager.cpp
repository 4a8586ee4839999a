/*
 * Prices and pays the coin gift. Each opening of the view recomputes coinReceive in UpdateUI, and
 * OnRewarded pays that stored amount, so the text and the credit come from one value. With a
 * UIController the popup closes and the coins fly through it; without one the view is closed
 * directly. Closing without the ad leaves the balance untouched.
 */
#include "game/popups/CoinGiftUIManager.h"

#include <algorithm>

#include "game/board/BattleBoardManager.h"
#include "game/board/BattleGift.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/config/GameConfigLibrary.h"
#include "game/money/MoneyDI.h"
#include "game/popups/PopupSupport.h"
#include "game/popups/RewardedRequest.h"
#include "game/ui/UIController.h"

namespace UI {

using CharacterSystem::CharacterType;

namespace {

// Prefers the price of the running LevelManager; without one it falls back to the accumulated
// price from LevelDI.
float NormalPrice(CharacterType type) {
    if (const DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance())
        return manager->GetCurrentCharacterPrice(type, 0);
    return DataSystem::LevelDI::GetAccumulatePrice(type);
}

BattleBoardSystem::BattleCoinGift* BoardCoinGift() {
    BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance();
    return board ? board->coinGift.Lock() : nullptr;
}

}  // namespace

void CoinGiftUIManager::Fields(platform::FieldVisitor& v) {
    v("viewAnim", viewAnim);
    v("textCoin", textCoin);
    v("buttonClose", buttonClose);
    v("buttonWatchAds", buttonWatchAds);
}

void CoinGiftUIManager::Awake() {
    const platform::Ref<CoinGiftUIManager> self(this);
    if (auto* view = viewAnim.Lock())
        view->GetViewEvent().OnOpen().AddListener([self](const Morvane::ViewAnimSystem::ViewEventData&) {
            if (CoinGiftUIManager* m = self.Lock()) m->UpdateUI();
        });
    if (platform::Button* b = buttonClose.Lock())
        b->onClick.AddListener([self] {
            if (CoinGiftUIManager* m = self.Lock()) m->ButtonClose_OnClick();
        });
    if (platform::Button* b = buttonWatchAds.Lock())
        b->onClick.AddListener([self] {
            if (CoinGiftUIManager* m = self.Lock()) m->ButtonWatchAds_OnClick();
        });
}

void CoinGiftUIManager::UpdateUI() {
    const float price = std::max(NormalPrice(CharacterType::Melee), NormalPrice(CharacterType::Range));
    // Example: prices of 120 and 90 with a multiplier of 5 offer 120 * 5 = 600.
    coinReceive = price * static_cast<float>(GameConfigLibrary::coinGiftWatchAdsMultiplier());
    if (platform::TextLabel* text = textCoin.Lock()) text->set_text(MoneyText(coinReceive));
}

void CoinGiftUIManager::ButtonWatchAds_OnClick() {
    const platform::Ref<CoinGiftUIManager> self(this);
    ShowRewardedAds(*this, "in_game", "gift_coin", [self](bool finished) {
        // Only a finished ad pays, and only while the popup still exists.
        if (CoinGiftUIManager* m = self.Lock(); m && finished) m->OnRewarded();
    });
}

void CoinGiftUIManager::OnRewarded() {
    // Read before the credit at the end, so the flight runs from the old balance to the new one:
    // 500 with a gift of 600 counts from 500 to 1100.
    const float start = CoinBalance();
    if (BattleBoardSystem::BattleCoinGift* gift = BoardCoinGift()) gift->HideGift();
    UIController* ui = UIController::Instance();
    if (ui) {
        ui->CloseCoinGiftUI();
        ui->SetEnableCoinGiftButton(false);
        ui->DoCoinFly(start, start + coinReceive, false);
    } else if (auto* view = viewAnim.Lock()) {
        view->Close();
    }
    // Kept outside the branches, so the coins are paid with or without a UIController.
    DataSystem::Money::MoneyDI::Coin().Plus(platform::Decimal::FromFloat(coinReceive));
}

void CoinGiftUIManager::ButtonClose_OnClick() {
    if (UIController* ui = UIController::Instance())
        ui->CloseCoinGiftUI();
    else if (auto* view = viewAnim.Lock())
        view->Close();
    // Just dropped (it opened the popup itself): the gift waits on its HUD button.
    if (BattleBoardSystem::BattleCoinGift* gift = BoardCoinGift(); gift && !gift->isHidden) gift->MoveToUI();
}

}  // namespace UI
