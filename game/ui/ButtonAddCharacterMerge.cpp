/*
 * Decides what one buy button shows and what a click on it does. UpdateUI runs on enabling, on
 * coin transactions and after most click outcomes; it shows the surplus or hands over to
 * DisplayPrice, which stores the price that the next click compares with the balance.
 * ButtonAdd_OnClick tries the surplus, then coins, then the cheat, then a rewarded ad, whose
 * result arrives later and ends in GiveRewardedCharacter. watchedAds limits the premium button to
 * one rewarded character per enabling.
 */
#include "game/ui/ButtonAddCharacterMerge.h"

#include "ads/core/AdsManager.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/MergeController.h"
#include "game/campaign/LevelManager.h"
#include "game/cheat/CheatDI.h"
#include "game/config/GameConfigLibrary.h"
#include "game/level/AdShowWait.h"
#include "game/money/MoneyDI.h"
#include "game/ui/ButtonCoinUI.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "reactive/SubscribeExtension.h"

namespace UI {

using CharacterSystem::CharacterTypeExtension;
using DataSystem::LevelManager;
using DataSystem::Money::MoneyDI;

namespace {

void Show(const platform::Ref<platform::SceneObject>& group, bool flag) {
    if (platform::SceneObject* o = group.Lock()) o->SetActive(flag);
}

void SetText(const platform::Ref<platform::TextLabel>& label, std::string text) {
    if (platform::TextLabel* l = label.Lock()) l->set_text(std::move(text));
}

// False covers both a missing merge controller and a character that was not placed, so callers
// charge or count only on true.
bool AddToBoard(CharacterSystem::CharacterType type, int level) {
    BattleBoardSystem::MergeController* merge = BattleBoardSystem::MergeController::Instance();
    return merge && merge->AddCharacterToBoard(type, level);
}

bool BoardHasEmptyCell() {
    BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance();
    return board && board->GetEmptyCell();
}

// Converted to float so that it can be compared directly with price.
float CoinBalance() {
    return MoneyDI::Coin().Amount().ToFloat();
}

}  // namespace

void ButtonAddCharacterMerge::Fields(platform::FieldVisitor& v) {
    v("button", button);
    v("characterType", characterType);
    v("level", level);
    v("surplusCharacterGroup", surplusCharacterGroup);
    v("watchAdGroup", watchAdGroup);
    v("priceGroup", priceGroup);
    v("textPrice", textPrice);
    v("textSurplusNumber", textSurplusNumber);
}

void ButtonAddCharacterMerge::Awake() {
    if (platform::Button* b = button.Lock()) b->onClick.AddListener([this] { ButtonAdd_OnClick(); });
    // Tied to this button: a destroyed button is never called again.
    m_subscription = Morvane::RxSystem::SubscribeUntilDestroy(
        MoneyDI::Coin().onTransaction(),
        [this](const DataSystem::Money::MoneyTransactionData&) { UpdateUI(); }, this);
}

void ButtonAddCharacterMerge::OnEnable() {
    // Cleared before UpdateUI, which reads it, so enabling the button again makes the premium ad
    // offer available again.
    watchedAds = false;
    UpdateUI();
}

void ButtonAddCharacterMerge::OnDestroy() {
    if (m_subscription) m_subscription->Dispose();
    m_subscription.reset();
}

void ButtonAddCharacterMerge::UpdateUI() {
    LevelManager* levels = LevelManager::Instance();
    if (!IsPremium()) {
        const int surplus = levels ? levels->GetCurrentAccumulateCharacterNumber(characterType) : 0;
        // This face returns before DisplayPrice and leaves price as it was. That does no harm to a
        // click, which uses up the surplus before it looks at the price.
        if (surplus > 0) {
            Show(watchAdGroup, false);
            Show(surplusCharacterGroup, true);
            Show(priceGroup, true);
            SetText(textSurplusNumber, AbbreviatedCoins(static_cast<float>(surplus)));
            SetText(textPrice, "0");
            return;
        }
        Show(surplusCharacterGroup, false);
    } else {
        const int currentLevel = levels ? levels->GetCurrentLevel() : 0;
        const bool enabled = currentLevel >= GameConfigLibrary::levelEnablePremiumCharacterBuy();
        // Set only when the flag differs, since activating the object can lead back here through
        // OnEnable. The money subscription lasts until destruction, so a transaction can also
        // bring a hidden premium button back once the level is reached.
        if (gameObject()->activeFlag() != enabled) gameObject()->SetActive(enabled);
        if (!enabled) return;
    }
    DisplayPrice();
}

// With a price of 100, a balance of 120 shows the price and a balance of 80 shows the ad offer.
// Without a level manager the price is 0.
void ButtonAddCharacterMerge::DisplayPrice() {
    LevelManager* levels = LevelManager::Instance();
    price = levels ? levels->GetCurrentCharacterPrice(characterType, level) : 0;
    platform::Button* b = button.Lock();
    if (CoinBalance() >= price) {
        Show(priceGroup, true);
        Show(watchAdGroup, false);
        SetText(textPrice, AbbreviatedCoins(price));
        haveToWatchAds = false;
        if (b) b->set_interactable(true);
        return;
    }
    if (!IsPremium()) {
        Show(watchAdGroup, true);
        Show(priceGroup, false);
        haveToWatchAds = true;
        return;
    }
    // The premium character from an ad has been taken and the coins are short, so the price is
    // shown but the button is disabled until the balance suffices or the button is enabled again.
    if (watchedAds) {
        Show(priceGroup, true);
        Show(watchAdGroup, false);
        SetText(textPrice, AbbreviatedCoins(price));
        if (b) b->set_interactable(false);
        return;
    }
    Show(watchAdGroup, true);
    Show(priceGroup, false);
    if (b) b->set_interactable(true);
    haveToWatchAds = true;
}

void ButtonAddCharacterMerge::ButtonAdd_OnClick() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    if (!IsPremium() && levels->GetCurrentAccumulateCharacterNumber(characterType) > 0) {
        // Surplus characters are placed at level 0, and the count drops only after the placement
        // succeeded, so a full board costs nothing.
        if (AddToBoard(characterType, 0)) {
            levels->MinusAccumulateCharacter(characterType, 1);
            UpdateUI();
        }
        return;
    }
    if (CoinBalance() >= price) {
        // The board is checked before the coins are taken, and the character
        // is placed only once they are: a full board or a refused debit
        // changes nothing.
        if (BoardHasEmptyCell()) {
            const DataSystem::Money::MoneyTransactionData debit =
                MoneyDI::Coin().Minus(platform::Decimal::FromFloat(price), "in_game", "add_character");
            if (debit.result == DataSystem::Money::MoneyTransactionResult::Success &&
                AddToBoard(characterType, level))
                levels->IncreaseCharacterPrice(characterType, level);
        }
        // Refreshes after the price increase, so the button shows and stores the price of the next
        // purchase.
        UpdateUI();
        return;
    }
    // The premium button offers no ad while the board is full. The normal button still does,
    // because a rewarded character that finds no cell is added to the surplus.
    if (IsPremium() && (watchedAds || !BoardHasEmptyCell())) return;
    // The cheat places the character without raising its price or setting watchedAds, so it can be
    // repeated.
    if (CheatSystem::CheatDI::CheatStatus()) {
        AddToBoard(characterType, level);
        UpdateUI();
        return;
    }
    if (!Morvane::AdsSystem::AdsManager::Instance()) {
        platform::Log::Warning("No ads manager: the rewarded character cannot be offered");
        return;
    }
    auto token = Morvane::AdsSystem::AdsManager::Rewarded().Show(
        "in_game", "free_" + CharacterTypeExtension::ToString(characterType));
    UpdateUI();
    // Bounded: an ad that never answers counts as refused; a destroyed button hears nothing.
    using Morvane::AdsSystem::ShowRewardedResult;
    LevelSystem::AdShowWait::Wait<ShowRewardedResult>(
        *this, std::move(token), ShowRewardedResult::Failed,
        [this](ShowRewardedResult result) {
            // Any result other than Finished, including the Failed used when no answer comes,
            // gives no character.
            if (result == ShowRewardedResult::Finished) GiveRewardedCharacter();
        },
        "the rewarded character");
}

void ButtonAddCharacterMerge::GiveRewardedCharacter() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // Set before the refreshes below, so that UpdateUI already sees the premium offer as used.
    watchedAds = true;
    // The reward has been earned by now, so a character that cannot be placed is kept as one more
    // surplus character instead of being lost.
    if (!AddToBoard(characterType, level)) {
        levels->AddAccumulateCharacter(characterType, 1);
        UpdateUI();
    }
    // A rewarded character raises the price just as a bought one does, even when it went to the
    // surplus.
    levels->IncreaseCharacterPrice(characterType, level);
    // The premium face depends on both watchedAds and the new price, so it is refreshed after both
    // have changed.
    if (IsPremium()) UpdateUI();
    AnalyticsLogEventLibrary::RewardCharacter(characterType);
}

}  // namespace UI
