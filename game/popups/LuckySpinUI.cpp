/*
 * Runs the wheel popup from opening to paid prize. OnViewOpen resets the wheel, fills the slots
 * and sets the free-spin state; both spin buttons pass CanStartSpin and lead to Spin, whose
 * routine draws the prize before it turns the wheel and calls GrantPrize once the turn is over.
 * GrantPrize pays from what the slot stores, not from the table, and pays before it starts the
 * coin or character flight, so the flights are display only. The touch overlay goes up when a spin
 * starts and comes down in EndPrizeAnimation.
 */
#include "game/popups/LuckySpinUI.h"

#include <cmath>

#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/data/LuckySpinDI.h"
#include "game/data/LuckySpinTable.h"
#include "game/level/LevelController.h"
#include "game/money/MoneyDI.h"
#include "game/popups/PopupSupport.h"
#include "game/popups/RewardedRequest.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/values/DateClock.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/NumberText.h"

namespace UI {

using CharacterSystem::CharacterType;
using DataSystem::ItemNameType;

namespace {

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* o = object.Lock()) o->SetActive(active);
}

void SetInteractable(const platform::Ref<platform::Button>& button, bool flag) {
    if (platform::Button* b = button.Lock()) b->set_interactable(flag);
}

}  // namespace

// Binds the engine data members only; listCoinOriginalLocalPos, m_slotsRefused and m_spinTween are
// left out because they are rebuilt at run time.
void LuckySpinUI::Fields(platform::FieldVisitor& v) {
    v("viewAnim", viewAnim);
    v("spinWheel", spinWheel);
    v("overlayBlockTouch", overlayBlockTouch);
    v("buttonClose", buttonClose);
    v("buttonSpinAds", buttonSpinAds);
    v("angleOffset", angleOffset);
    v("spinDuration", spinDuration);
    v("spinCurve", spinCurve);
    v("buttonFreeSpin", buttonFreeSpin);
    v("freeSpinAvailable", freeSpinAvailable);
    v("freeSpinUnavailable", freeSpinUnavailable);
    v("timeTilNextSpin", timeTilNextSpin);
    v("listSlot", listSlot);
    v("coinSprite", coinSprite);
    v("characterSprite", characterSprite);
    v("coinBar", coinBar);
    v("textCoin", textCoin);
    v("listCoins", listCoins);
    v("itemMelee", itemMelee);
    v("itemRanger", itemRanger);
    v("soundCollectCoinAds", soundCollectCoinAds);
}

void LuckySpinUI::Awake() {
    // Listeners capture this Ref instead of a raw this and lock it at each call, so an event that
    // fires after the popup is destroyed does nothing.
    const platform::Ref<LuckySpinUI> self(this);
    if (auto* view = viewAnim.Lock())
        view->GetViewEvent().OnOpen().AddListener([self](const Morvane::ViewAnimSystem::ViewEventData&) {
            if (LuckySpinUI* ui = self.Lock()) ui->OnViewOpen();
        });
    if (auto* b = buttonClose.Lock())
        b->onClick.AddListener([self] {
            if (LuckySpinUI* ui = self.Lock()) ui->ButtonClose_OnClick();
        });
    if (auto* b = buttonSpinAds.Lock())
        b->onClick.AddListener([self] {
            if (LuckySpinUI* ui = self.Lock()) ui->ButtonSpinAds_OnClick();
        });
    if (auto* b = buttonFreeSpin.Lock())
        b->onClick.AddListener([self] {
            if (LuckySpinUI* ui = self.Lock()) ui->ButtonFreeSpin_OnClick();
        });
    if (auto* timer = timeTilNextSpin.Lock())
        timer->onExpiration.AddListener([self] {
            if (LuckySpinUI* ui = self.Lock()) ui->OnPassWaitTime();
        });
    OnViewOpen();
}

void LuckySpinUI::OnViewOpen() {
    // InitListItem must run between the other two: InitUI enables the ad button, which a refusal
    // then disables again, and UpdateFreeSpin reads the m_slotsRefused that InitListItem sets.
    InitUI();
    InitListItem();
    UpdateFreeSpin();
}

void LuckySpinUI::InitUI() {
    if (platform::RectTransform* wheel = spinWheel.Lock()) wheel->set_localEulerAngles(platform::Vector3{0});
    // Also clears an overlay left up by a spin that never reached EndPrizeAnimation.
    SetActive(overlayBlockTouch, false);
    SetInteractable(buttonSpinAds, true);
    if (platform::TextLabel* text = textCoin.Lock()) text->set_text(CoinBalanceText());
    listCoinOriginalLocalPos.clear();
    for (const auto& coin : listCoins) {
        const platform::RectTransform* c = coin.Lock();
        // A dead coin still gets an entry, (0, 0), so that index i here keeps meaning the same
        // coin as index i in listCoins when CoinFly puts it back.
        const platform::Vector3 p = c ? c->localPosition() : platform::Vector3{0};
        listCoinOriginalLocalPos.emplace_back(p.x, p.y);
    }
}

void LuckySpinUI::InitListItem() {
    const int n = DataSystem::LuckySpinTable::NumberOfItems();
    int slots = 0;
    // Counts live slots rather than list entries: 8 entries with one dead give 7, which is refused
    // for a table of 8 prizes.
    for (const auto& slot : listSlot) slots += slot.Lock() ? 1 : 0;
    // Every prize needs its own live slot; otherwise a spin could land on a
    // prize the wheel cannot show or grant.
    m_slotsRefused = slots < n || static_cast<int>(listSlot.size()) < n;
    if (m_slotsRefused) {
        platform::Log::Error("LuckySpinUI: " + std::to_string(slots) + " slots for " + std::to_string(n) +
                             " prizes of the lucky spin table; the wheel does not spin");
        SetInteractable(buttonSpinAds, false);
        SetInteractable(buttonFreeSpin, false);
        return;
    }
    // Both prices are read once per opening, so the coin slots of one opening share the same base
    // and a later price change shows at the next opening.
    const float meleePrice = DataSystem::LevelDI::GetAccumulatePrice(CharacterType::Melee);
    const float rangePrice = DataSystem::LevelDI::GetAccumulatePrice(CharacterType::Range);
    for (int i = 0; i < n; ++i) {
        SpinSlotUI* slot = listSlot[static_cast<std::size_t>(i)].Lock();
        const std::optional<std::string> name = DataSystem::LuckySpinTable::GetItemName(i);
        switch (DataSystem::ItemNameExtension::FromString(name.value_or(""))) {
            case ItemNameType::Coin: {
                const float amount =
                    CoinSlotAmount(DataSystem::LuckySpinTable::GetMultiplier(i), meleePrice, rangePrice);
                // The label drops the fraction, while the slot also gets the unrounded amount,
                // which is what GrantPrize later adds to the wallet.
                slot->SetInfo(ItemNameType::Coin, coinSprite.Lock(), MoneyText(amount), amount);
                break;
            }
            case ItemNameType::Character: {
                const float amount = DataSystem::LuckySpinTable::GetAmount(i);
                slot->SetInfo(ItemNameType::Character, characterSprite.Lock(),
                              platform::FormatFloat(amount, "0"), amount);
                break;
            }
            default:
                break;  // left as it was
        }
    }
}

// Derives the whole free-spin state from the clock and the saved time, so it can be called at any
// moment: at opening, after a free spin and when the countdown ends.
void LuckySpinUI::UpdateFreeSpin() {
    const double elapsed =
        (platform::DateTime::Now() - DataSystem::LuckySpinDI::LastTimeFreeSpin()).TotalMinutes();
    // The limit itself counts as elapsed: with a period of 60 minutes, 59.9 still shows the
    // countdown and 60.0 frees the spin. A clock set back before the saved time gives a negative
    // value and keeps the countdown.
    if (elapsed >= DataSystem::LuckySpinDI::MinutesPerFreeSpin) {
        // A free spin that is due still leaves the button disabled when the slots were refused.
        SetInteractable(buttonFreeSpin, !m_slotsRefused);
        SetActive(freeSpinAvailable, true);
        SetActive(freeSpinUnavailable, false);
        return;
    }
    SetInteractable(buttonFreeSpin, false);
    SetActive(freeSpinAvailable, false);
    // The timer gets its new end before its display is shown and started, so it does not start on
    // the end time of an earlier countdown.
    if (TimeLeftDisplay* timer = timeTilNextSpin.Lock())
        timer->SetExpirationTime(DataSystem::LuckySpinDI::LastTimeFreeSpin(),
                                 static_cast<int>(DataSystem::LuckySpinDI::MinutesPerFreeSpin));
    SetActive(freeSpinUnavailable, true);
    if (TimeLeftDisplay* timer = timeTilNextSpin.Lock()) timer->StartDisplay();
}

void LuckySpinUI::OnPassWaitTime() {
    // Checks the clock again instead of enabling the button directly; if the timer fires a little
    // early, the countdown is simply started again.
    UpdateFreeSpin();
}

void LuckySpinUI::ButtonClose_OnClick() {
    if (auto* view = viewAnim.Lock()) view->Close();
}

bool LuckySpinUI::CanSpinNow() {
    const LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    // Without a level controller there is no unsaved surplus to protect, so a spin is allowed.
    return !level || level->gameState == LevelSystem::GameState::WaitInput;
}

bool LuckySpinUI::CanStartSpin() const {
    // Silent here, because InitListItem has already logged the refusal.
    if (m_slotsRefused) return false;
    if (!CanSpinNow()) {
        platform::Log::Info("LuckySpinUI: no spin while a level is played");
        return false;
    }
    return true;
}

void LuckySpinUI::ButtonSpinAds_OnClick() {
    // Checked before the ad is requested, so the player does not watch one for a spin that would
    // be turned down.
    if (!CanStartSpin()) return;
    // Disabled before the request so that a second press cannot ask for another ad. An unfinished
    // ad enables it again below; after a finished one EndPrizeAnimation does so when the prize has
    // been shown.
    SetInteractable(buttonSpinAds, false);
    const platform::Ref<LuckySpinUI> self(this);
    ShowRewardedAds(*this, "lucky_spin", "spin", [self](bool finished) {
        LuckySpinUI* ui = self.Lock();
        if (!ui) return;
        if (!finished) {
            SetInteractable(ui->buttonSpinAds, true);
            return;
        }
        AnalyticsLogEventLibrary::RewardSpin();
        ui->Spin();
    });
}

void LuckySpinUI::ButtonFreeSpin_OnClick() {
    if (!CanStartSpin()) return;
    // The time is saved before the wheel turns, so the free spin counts as used from the press on.
    // UpdateFreeSpin then reads it back, which disables the button and starts the countdown.
    DataSystem::LuckySpinDI::LastTimeFreeSpin(platform::DateTime::Now());
    UpdateFreeSpin();
    Spin();
}

void LuckySpinUI::Spin() {
    // Repeated here because Spin is public and can be called without passing CanStartSpin.
    if (m_slotsRefused) return;
    StartRoutine(SpinTimeline());
}

float LuckySpinUI::TargetAngle(float angleOffset, int numberOfItems, int prizeId) {
    // Avoids a division by zero for an empty table; the wheel would just make its full turns to
    // the offset.
    if (numberOfItems <= 0) return angleOffset + fullTurns;
    // Each prize owns an equal sector. With offset 0, 8 prizes and prize 3: 360 / 8 * 3 = 135,
    // plus 2160 gives 2295, which comes to rest at 135 degrees.
    return angleOffset + 360.0f / static_cast<float>(numberOfItems) * static_cast<float>(prizeId) + fullTurns;
}

float LuckySpinUI::CoinSlotAmount(float multiplier, float meleePrice, float rangePrice) {
    // The factor 0.5 turns the sum into the mean: multiplier 2 with prices 100 and 300 gives 2 *
    // 400 * 0.5 = 400 coins.
    return multiplier * (meleePrice + rangePrice) * 0.5f;
}

platform::Routine LuckySpinUI::SpinTimeline() {
    SetActive(overlayBlockTouch, true);
    const int n = DataSystem::LuckySpinTable::NumberOfItems();
    // The prize is fixed before the wheel moves; the turn only leads to its sector, and the same
    // id goes to GrantPrize afterwards.
    const int prizeId = DataSystem::LuckySpinTable::GetRandomPrizeId();
    if (platform::RectTransform* wheel = spinWheel.Lock()) {
        // Brings the start angle into 0 to 360, for example -90 to 270. The target is absolute, so
        // turns left over from the last spin would otherwise shorten this one or even reverse it.
        float z = std::fmod(wheel->localEulerAngles().z, 360.0f);
        if (z < 0) z += 360.0f;
        wheel->set_localEulerAngles(platform::Vector3{0, 0, z});
        m_spinTween = platform::Tweens::LocalRotate(
            wheel, platform::Vector3{0, 0, TargetAngle(angleOffset, n, prizeId)}, spinDuration,
            platform::RotateMode::FastBeyond360);
        // An empty curve leaves the tween's own default easing in place.
        if (!spinCurve.keys().empty()) m_spinTween.SetEase(spinCurve);
    }
    // Waits as long as the tween runs. It stands outside the wheel check, so a missing wheel still
    // leads to the prize.
    co_yield platform::WaitForSeconds{spinDuration};
    GrantPrize(prizeId);
}

void LuckySpinUI::GrantPrize(int prizeId) {
    // An id outside the list is treated like a dead slot: nothing is granted, but the overlay
    // still comes down.
    SpinSlotUI* slot = prizeId >= 0 && prizeId < static_cast<int>(listSlot.size())
                           ? listSlot[static_cast<std::size_t>(prizeId)].Lock()
                           : nullptr;
    if (!slot) {
        EndPrizeAnimation();
        return;
    }
    if (slot->itemNameType == ItemNameType::Character) {
        const CharacterType type =
            platform::Random::value() > 0.5f ? CharacterType::Melee : CharacterType::Range;
        const int added = static_cast<int>(slot->itemAmount);
        DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance();
        // Builds on the saved number, not on the manager's current one; a saved 3 and a slot of 2
        // give 5.
        const int saved = manager ? manager->GetSavedAccumulateCharacterNumber(type)
                                  : DataSystem::LevelDI::GetCurrentAccumulateCharacter(type);
        DataSystem::LevelDI::SetAccumulateCharacter(type, saved + added);
        if (manager) {
            // The manager's current number is set before it saves, so that the save carries the
            // new total and does not put back the old one.
            manager->SetCurrentAccumulateCharacter(type, saved + added);
            manager->SaveAccumulateCharacter();
        }
        StartRoutine(CharacterFly(type == CharacterType::Melee ? itemMelee : itemRanger, slot->itemAmount));
        return;
    }
    if (slot->itemNameType == ItemNameType::Coin) {
        // Read before the wallet changes, because CoinFly counts the label up from the old
        // balance: 500 with a prize of 400 runs from 500 to 900.
        const float before = CoinBalance();
        DataSystem::Money::MoneyDI::Coin().Plus(platform::Decimal::FromFloat(slot->itemAmount));
        StartRoutine(CoinFly(before, slot->itemAmount));
        return;
    }
    EndPrizeAnimation();  // a slot the table did not fill grants nothing
}

void LuckySpinUI::EndPrizeAnimation() {
    // Leaves the free-spin button alone, since UpdateFreeSpin alone decides it from the saved
    // time.
    SetActive(overlayBlockTouch, false);
    SetInteractable(buttonSpinAds, true);
}

// Plays in three steps: the coins pop up one after another, fly to the counter at short intervals,
// then the label counts up. It does not touch the wallet.
platform::Routine LuckySpinUI::CoinFly(float coinBefore, float amount) {
    constexpr float growTime = 0.1f, growStep = 0.1f, pause = 0.1f;
    constexpr float shrinkTime = 0.7f, moveTime = 0.5f, flyStep = 0.03f, pulseTime = 0.3f, countTime = 0.5f;
    float waited = 0;
    for (const auto& coin : listCoins) {
        if (platform::RectTransform* c = coin.Lock()) {
            c->set_localScale(platform::Vector3{0});
            c->gameObject()->SetActive(true);
            platform::Tweens::Scale(c, 1.0f, growTime).SetEase(platform::Ease::InBounce).SetUpdate(true);
        }
        // The step is waited for dead coins too, so the timing depends only on the length of
        // listCoins.
        co_yield platform::WaitForRealSeconds{growStep};
        waited += growStep;
    }
    co_yield platform::WaitForRealSeconds{pause};
    waited += pause;
    const platform::Ref<LuckySpinUI> self(this);
    for (std::size_t i = 0; i < listCoins.size(); ++i) {
        if (platform::RectTransform* c = listCoins[i].Lock()) {
            // Without a counter the coin's target is its own position, so it just shrinks where it
            // is.
            const platform::Vector3 target = coinBar.Lock() ? coinBar.Lock()->position() : c->position();
            platform::Tweens::Scale(c, 0.0f, shrinkTime).SetUpdate(true);
            const platform::Ref<platform::RectTransform> coinRef(c);
            // Runs after this routine has moved on, so both the popup and the coin are locked
            // again before use.
            platform::Tweens::Move(c, target, moveTime).SetUpdate(true).OnComplete([self, coinRef, i] {
                LuckySpinUI* ui = self.Lock();
                platform::RectTransform* arrived = coinRef.Lock();
                if (!ui || !arrived) return;
                if (platform::RectTransform* bar = ui->coinBar.Lock()) {
                    platform::Sequence pulse = platform::Tweens::NewSequence();
                    pulse.Append(platform::Tweens::Scale(bar, 1.1f, pulseTime));
                    pulse.Append(platform::Tweens::Scale(bar, 1.0f, pulseTime));
                    pulse.SetUpdate(true);
                }
                arrived->gameObject()->SetActive(false);
                if (i < ui->listCoinOriginalLocalPos.size()) {
                    const platform::Vector2 p = ui->listCoinOriginalLocalPos[i];
                    // Returns the hidden coin to its place from InitUI, ready for the next flight;
                    // only x and y were stored, so z is kept as it is.
                    arrived->set_localPosition(platform::Vector3{p.x, p.y, arrived->localPosition().z});
                }
            });
        }
        co_yield platform::WaitForRealSeconds{flyStep};
        waited += flyStep;
    }
    PlayIfSet(soundCollectCoinAds);
    platform::Tweens::Float(coinBefore, coinBefore + amount, countTime, [self](float value) {
        if (LuckySpinUI* ui = self.Lock())
            if (platform::TextLabel* text = ui->textCoin.Lock()) text->set_text(MoneyText(value));
    }).SetUpdate(true);
    // Lasts longer than both the 0.5 s count and the last coin's remaining 0.47 s of flight, so
    // touches stay blocked until both are done.
    co_yield platform::WaitForRealSeconds{waited + countTime};
    EndPrizeAnimation();
}

platform::Routine LuckySpinUI::CharacterFly(platform::Ref<platform::RectTransform> icon, float amount) {
    if (platform::RectTransform* item = icon.Lock()) {
        // The true argument includes inactive children, needed because the icon is activated only
        // further down.
        if (auto* label = item->gameObject()->GetComponentInChildren<platform::TextLabel>(true))
            label->set_text("x" + platform::FormatFloatG7(amount));
        item->set_localScale(platform::Vector3{0});
        item->gameObject()->SetActive(true);
        platform::Tweens::Scale(item, 1.5f, 1.0f).SetEase(platform::Ease::OutBounce).SetUpdate(true);
    }
    co_yield platform::WaitForRealSeconds{1.0f};
    // Locked again after the wait, since the icon can be destroyed while the routine is suspended;
    // a pointer from before the yield must not be reused.
    if (platform::RectTransform* item = icon.Lock()) {
        const platform::Vector3 target = coinBar.Lock() ? coinBar.Lock()->position() : item->position();
        platform::Tweens::Scale(item, 0.0f, 1.0f).SetUpdate(true);
        platform::Tweens::Move(item, target, 0.7f).SetUpdate(true).OnComplete([icon] {
            if (platform::RectTransform* arrived = icon.Lock()) {
                arrived->gameObject()->SetActive(false);
                // The icon rests at its parent's origin, so no stored position is needed as it is
                // for the coins.
                arrived->set_localPosition(platform::Vector3{0});
            }
        });
    }
    // Matches the move's 0.7 s; the shrink is set to 1 s, so the icon is hidden on arrival before
    // it has shrunk fully.
    co_yield platform::WaitForRealSeconds{0.7f};
    EndPrizeAnimation();
}

}  // namespace UI
