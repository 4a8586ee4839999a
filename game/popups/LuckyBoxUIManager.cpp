/*
 * Runs one lucky-box round from dealing the prizes to flying the winnings to the HUD. OnViewOpen
 * resets the round and lays out the boxes, and each opened box reports to OnBoxOpen, which pays at
 * once. Update polls the key count and the closed boxes and reveals the end buttons, once per
 * round thanks to usedAllKeys. Init must run before InitBoxes: it clears usedAllKeys and hides the
 * accept button, both of which a refused layout then sets the other way.
 */
#include "game/popups/LuckyBoxUIManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/campaign/KeyCollectedDI.h"
#include "game/campaign/LevelManager.h"
#include "game/money/MoneyDI.h"
#include "game/popups/PopupSupport.h"
#include "game/popups/RewardedRequest.h"
#include "game/ui/UIController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace UI {

namespace {

void SetButtonShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (platform::Button* b = button.Lock()) b->gameObject()->SetActive(shown);
}

void SetInteractable(const platform::Ref<platform::Button>& button, bool flag) {
    if (platform::Button* b = button.Lock()) b->set_interactable(flag);
}

// The prizes of the live campaign; none (logged) without one.
std::vector<float> Prizes() {
    if (const DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance())
        return manager->GetListLuckyBoxPrize();
    platform::Log::Error("LuckyBoxUIManager: no LevelManager, no prizes");
    return {};
}

}  // namespace

void LuckyBoxUIManager::Fields(platform::FieldVisitor& v) {
    v("viewAnim", viewAnim);
    v("textMaxPrize", textMaxPrize);
    v("listBox", listBox);
    v("overlayBlockTouch", overlayBlockTouch);
    v("textCoinBar", textCoinBar);
    v("buttonMoreKey", buttonMoreKey);
    v("buttonAccept", buttonAccept);
    v("soundOpenChess", soundOpenChess);
}

void LuckyBoxUIManager::Start() {
    const platform::Ref<LuckyBoxUIManager> self(this);
    if (auto* view = viewAnim.Lock())
        view->GetViewEvent().OnOpen().AddListener([self](const Morvane::ViewAnimSystem::ViewEventData&) {
            if (LuckyBoxUIManager* m = self.Lock()) m->OnViewOpen();
        });
    if (platform::Button* b = buttonMoreKey.Lock())
        b->onClick.AddListener([self] {
            if (LuckyBoxUIManager* m = self.Lock()) m->ButtonGetMore_OnClick();
        });
    if (platform::Button* b = buttonAccept.Lock())
        b->onClick.AddListener([self] {
            if (LuckyBoxUIManager* m = self.Lock()) m->ButtonAccept_OnClick();
        });
    // Sets up a round without waiting for an open event; if the event fires as well, the boxes are
    // dealt again with a new shuffle.
    OnViewOpen();
}

void LuckyBoxUIManager::OnViewOpen() {
    UpdateCoinUI();
    Init();
    InitKeys();
    InitBoxes();
}

void LuckyBoxUIManager::UpdateCoinUI() {
    if (platform::TextLabel* text = textCoinBar.Lock()) text->set_text(CoinBalanceText());
}

void LuckyBoxUIManager::Init() {
    usedAllKeys = false;
    isClosing = false;
    coinEarned = 0;
    // Taken before any prize is credited, as the starting figure of the coin flight on accept.
    coinBefore = CoinBalance();
    SetInteractable(buttonAccept, true);
    SetOverlayBlockTouch(false);
    SetButtonShown(buttonAccept, false);
    SetButtonShown(buttonMoreKey, false);
}

// The screen holds no key indicator of its own: the saved count is what the HUD shows.
void LuckyBoxUIManager::InitKeys() {}

void LuckyBoxUIManager::SetOverlayBlockTouch(bool flag) {
    if (platform::SceneObject* o = overlayBlockTouch.Lock()) o->SetActive(flag);
}

bool LuckyBoxUIManager::CheckCanOpen() const {
    return DataSystem::KeyCollectedDI::GetKeyNumber() > 0;
}

// Sorts indices by one random key per prize, then copies the prizes in that order. Example: prizes
// {10, 20, 30} with keys {7, 2, 5} give the order 1, 2, 0 and the result {20, 30, 10}. Equal keys
// keep their prizes in the given order.
std::vector<float> LuckyBoxUIManager::Shuffle(std::vector<float> prizes) {
    std::vector<int> keys(prizes.size());
    for (int& key : keys) key = platform::Random::Range(0, INT_MAX);
    std::vector<std::size_t> order(prizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<float> shuffled;
    shuffled.reserve(prizes.size());
    for (std::size_t i : order) shuffled.push_back(prizes[i]);
    return shuffled;
}

float LuckyBoxUIManager::RoundPrize(float prize) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<float>(std::nearbyint(static_cast<double>(prize)));
}

void LuckyBoxUIManager::InitBoxes() {
    const std::vector<float> prizes = Prizes();
    // This check keeps shuffled[i] below within bounds. Fewer boxes than prizes is fine; the
    // surplus is not dealt. Without a LevelManager the prize list is empty, so a single box is
    // enough to end up here.
    if (listBox.size() > prizes.size()) {
        // More boxes than prizes: nothing to lay into the extra ones, so none
        // opens; the accept button lets the player go on.
        m_boxesRefused = true;
        platform::Log::Error("LuckyBoxUIManager: " + std::to_string(listBox.size()) + " boxes for " +
                             std::to_string(prizes.size()) + " prizes; the boxes are not laid out");
        for (const auto& ref : listBox)
            if (LuckyBoxUI* box = ref.Lock()) {
                box->ResetBox(0);
                // Must follow ResetBox, which makes the button clickable.
                if (platform::Button* b = box->buttonBox.Lock()) b->set_interactable(false);
            }
        if (platform::TextLabel* text = textMaxPrize.Lock()) text->set_text(MoneyText(0));
        // Keeps Update from calling ShowEndButtons, which would also show the more-keys button for
        // boxes that cannot open.
        usedAllKeys = true;
        SetButtonShown(buttonAccept, true);
        return;
    }
    m_boxesRefused = false;
    const std::vector<float> shuffled = Shuffle(prizes);
    const float maxPrize = prizes.empty() ? 0 : *std::max_element(prizes.begin(), prizes.end());
    if (platform::TextLabel* text = textMaxPrize.Lock()) text->set_text(MoneyText(maxPrize));
    const platform::Ref<LuckyBoxUIManager> self(this);
    for (std::size_t i = 0; i < listBox.size(); ++i)
        if (LuckyBoxUI* box = listBox[i].Lock()) {
            box->ResetBox(RoundPrize(shuffled[i]));
            // A click reaches OnBoxOpen only through this reference.
            box->Manager = self;
        }
}

void LuckyBoxUIManager::OnBoxOpen(LuckyBoxUI* box) {
    if (!box || m_boxesRefused) return;
    PlayIfSet(soundOpenChess);
    // Key and coins are settled before the opening plays, so the payment does not depend on the
    // animation finishing.
    DataSystem::KeyCollectedDI::MinusKey(1);
    InitKeys();
    DataSystem::Money::MoneyDI::Coin().Plus(platform::Decimal::FromFloat(box->coin));
    coinEarned += box->coin;
    box->PlayOpen();
}

void LuckyBoxUIManager::Update() {
    // Accept has disabled both buttons; without this stop the next frame could enable the
    // more-keys button again.
    if (isClosing) return;
    const int keys = DataSystem::KeyCollectedDI::GetKeyNumber();
    int closed = 0;
    for (const auto& ref : listBox)
        if (const LuckyBoxUI* box = ref.Lock(); box && !box->isOpened) ++closed;
    // With fewer than two boxes closed, more keys are not on offer. One closed box and one key
    // left reveals nothing yet, as that box can still be opened.
    if (closed < 2) {
        SetInteractable(buttonMoreKey, false);
        // No further box can be opened for want of keys (or none is left):
        // the accept button must show, or the screen could never be left.
        if ((keys == 0 || closed == 0) && !usedAllKeys) ShowEndButtons();
        return;
    }
    // Clickable only at zero keys: an ad reward raises the count to 3, and the next Update
    // disables the button while both end buttons stay visible.
    SetInteractable(buttonMoreKey, keys == 0);
    if (keys == 0 && !usedAllKeys) ShowEndButtons();
}

void LuckyBoxUIManager::ShowEndButtons() {
    SetButtonShown(buttonAccept, true);
    SetButtonShown(buttonMoreKey, true);
    usedAllKeys = true;
}

void LuckyBoxUIManager::ButtonGetMore_OnClick() {
    const platform::Ref<LuckyBoxUIManager> self(this);
    ShowRewardedAds(*this, "keys_unbox", "get_more_keys", [self](bool finished) {
        LuckyBoxUIManager* m = self.Lock();
        if (!m || !finished) return;
        // Added to the saved count, which Update and the boxes' OnClick read afresh, so the closed
        // boxes can be opened again.
        DataSystem::KeyCollectedDI::PlusKey(3);
        m->InitKeys();
        AnalyticsLogEventLibrary::RewardKey();
    });
}

void LuckyBoxUIManager::ButtonAccept_OnClick() {
    isClosing = true;
    SetInteractable(buttonMoreKey, false);
    // Keeps a second click from starting the timeline, and with it the coin flight, twice.
    SetInteractable(buttonAccept, false);
    StartRoutine(AcceptTimeline());
}

platform::Routine LuckyBoxUIManager::AcceptTimeline() {
    // The coins were already credited box by box, so this credits nothing here and uses the
    // round's own figures: 500 before and 80 won fly from 500 to 580.
    if (UIController* ui = UIController::Instance()) ui->DoCoinFly(coinBefore, coinBefore + coinEarned, true);
    co_yield platform::WaitForFrameEnd{};
    if (auto* view = viewAnim.Lock()) view->Close();
}

}  // namespace UI
