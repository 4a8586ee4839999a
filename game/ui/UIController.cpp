/*
 * Passes requests between the game and its screens. Most methods lock a view reference, then open
 * it, close it or hand the call to a component on the same object, and a missing one is skipped;
 * the button inputs go the other way, to the level controller. The library, new character and gift
 * screens also take the board's merge input away while they are up and ask for it back on closing.
 * Awake records the HUD's image colours, which CheckHideUI needs later.
 */
#include "game/ui/UIController.h"

#include <algorithm>

#include "ads/policy/AdsDI.h"
#include "framework/ui/view/ViewAnim.h"
#include "framework/ui/view/ViewManager.h"
#include "framework/ui/window/WindowManager.h"
#include "game/campaign/LevelManager.h"
#include "game/character/CharacterUIManager.h"
#include "game/cheat/CheatDI.h"
#include "game/config/GameConfigLibrary.h"
#include "game/data/CharacterCombatTable.h"
#include "game/level/LevelController.h"
#include "game/popups/CharacterGiftUIManager.h"
#include "game/popups/NewCharacterPopup.h"
#include "game/ui/CoinFlyUI.h"
#include "game/ui/LevelUI.h"
#include "game/ui/LevelWinUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace UI {

namespace {

using Morvane::ViewAnimSystem::ViewAnim;
using Morvane::ViewAnimSystem::ViewStatus;

void OpenView(const UIController::View& view) {
    if (ViewAnim* v = view.Lock()) v->Open();
}

void CloseView(const UIController::View& view) {
    if (ViewAnim* v = view.Lock()) v->Close();
}

// A view counts from the moment it starts to open, not just once it is fully shown; one that is
// already closing does not count.
bool IsOpen(const UIController::View& view) {
    const ViewAnim* v = view.Lock();
    return v && (v->GetViewStatus() == ViewStatus::Opening || v->GetViewStatus() == ViewStatus::Opened);
}

// Switching off goes through in every phase, switching on in the merge phase alone. Callers can
// therefore ask for input back on closing without checking the phase themselves.
void SetMergeInput(bool flag) {
    LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    if (!level) return;
    // A popup closed outside the merge phase (a gift after the fight began)
    // must not give the board its drag input back.
    if (flag && level->gameState != LevelSystem::GameState::Merge) return;
    level->SetEnableMerge(flag);
}

}  // namespace

void UIController::Fields(platform::FieldVisitor& v) {
    v("LevelUI", LevelUI);
    v("levelFailedUI", levelFailedUI);
    v("LevelWinUI", LevelWinUI);
    v("openBoxUI", openBoxUI);
    v("newCharacterPopup", newCharacterPopup);
    v("libraryUI", libraryUI);
    v("spinUI", spinUI);
    v("buttonCoinMain", buttonCoinMain);
    v("coinFlyUI", coinFlyUI);
    v("rateUI", rateUI);
    v("coinGiftUI", coinGiftUI);
    v("characterGiftUI", characterGiftUI);
    v("removeAdsUI", removeAdsUI);
    v("playerUI", playerUI);
}

void UIController::Awake() {
    // A second controller destroys its own object and leaves before it touches the shared
    // reference or records colours. The mark it sets keeps its OnDestroy from clearing the first
    // controller's reference.
    if (UIController* current = Instance(); current && current != this) {
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
    // The colours are kept by position, in the order the search returns the images. CheckHideUI
    // must search the same root with the same argument, or colours would land on the wrong images.
    // The record has to be made before anything hides the HUD, as a hidden image would be stored
    // with alpha 0.
    listOriginalColor.clear();
    if (ViewAnim* hud = LevelUI.Lock())
        for (const platform::Image* image : hud->gameObject()->GetComponentsInChildren<platform::Image>(true))
            listOriginalColor.push_back(image->color);
}

void UIController::OnDestroy() {
    if (!m_duplicate && Instance() == this) instance.Reset();
}

namespace {

UI::LevelUI* Hud(const UIController::View& view) {
    ViewAnim* v = view.Lock();
    return v ? v->GetComponent<UI::LevelUI>() : nullptr;
}

}  // namespace

// One screen serves both a won and a lost battle, and the unnamed int is ignored. The result is
// set before the coins because SetCoinEarned starts the timeline, which should find the title
// already chosen.
void UIController::OnLevelFinished(bool win, int, float coinEarned) {
    OpenView(LevelWinUI);
    if (ViewAnim* v = LevelWinUI.Lock())
        if (UI::LevelWinUI* screen = v->GetComponent<UI::LevelWinUI>()) {
            screen->SetResult(win);
            screen->SetCoinEarned(coinEarned);
        }
}

void UIController::OnFailedLevel() {
    OpenView(levelFailedUI);
}

void UIController::ResetUI() {
    if (UI::LevelUI* hud = Hud(LevelUI)) hud->ResetUI();
}

void UIController::OnKeyCollected(int numberCollected) {
    if (UI::LevelUI* hud = Hud(LevelUI)) hud->OnKeyCollected(numberCollected);
}

void UIController::ShowMergeUI() {
    if (UI::LevelUI* hud = Hud(LevelUI)) hud->SwitchUIMerge();
}

void UIController::StartFightUI() {
    if (UI::LevelUI* hud = Hud(LevelUI)) hud->HideMergeUI();
}

void UIController::OnKeyFull() {
    OpenView(openBoxUI);
}

void UIController::OnUnlockNewCharacter(CharacterSystem::CharacterType ct, int level, float damage,
                                        float health) {
    // The popup is filled before it opens, so it does not come up with the values of the character
    // shown before.
    if (ViewAnim* v = newCharacterPopup.Lock())
        if (UI::NewCharacterPopup* popup = v->GetComponent<UI::NewCharacterPopup>())
            popup->SetInfo(ct, level, damage, health);
    SetMergeInput(false);
    OpenView(newCharacterPopup);
}

void UIController::ActiveRatePopup() {
    OpenView(rateUI);
}

void UIController::GetInput_StartLevel() {
    if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance()) level->StartLevel();
}

void UIController::GetInput_PauseRunning() {
    if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance()) level->PauseRunning();
}

void UIController::ButtonRetry_OnClick() {
    if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance()) level->RetryLevel();
}

void UIController::ButtonNextLevel_OnClick(bool forceStart) {
    if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance())
        level->StartNextLevel(forceStart);
}

void UIController::CloseUnlockNewCharacterUI() {
    SetMergeInput(true);
    CloseView(newCharacterPopup);
}

void UIController::OpenLibrary() {
    SetMergeInput(false);
    OpenView(libraryUI);
}

void UIController::CloseLibrary() {
    SetMergeInput(true);
    CloseView(libraryUI);
}

// Hides the main coin counter, runs the flight on the overlay and leaves the rest to the landed
// step: the counter comes back, the overlay closes and, if asked for, the next level starts last,
// when the screen is in order again.
void UIController::DoCoinFly(float coinStart, float coinEnd, bool loadNextLevel) {
    platform::SceneObject* overlay = coinFlyUI.Lock();
    CoinFlyUI* fly = overlay ? overlay->GetComponent<CoinFlyUI>() : nullptr;
    ViewAnim* view = overlay ? overlay->GetComponent<ViewAnim>() : nullptr;
    if (view) view->Open();
    if (platform::SceneObject* counter = buttonCoinMain.Lock()) counter->SetActive(false);
    // The step may run after this controller is gone, so it holds a reference to lock instead of a
    // bare this, and does nothing if the lock fails. The views are looked up again at that time
    // for the same reason.
    auto landed = [self = platform::Ref<UIController>(this), loadNextLevel] {
        UIController* controller = self.Lock();
        if (!controller) return;
        if (platform::SceneObject* counter = controller->buttonCoinMain.Lock()) counter->SetActive(true);
        if (platform::SceneObject* o = controller->coinFlyUI.Lock())
            if (ViewAnim* v = o->GetComponent<ViewAnim>()) v->CloseInstant();
        if (loadNextLevel) controller->ButtonNextLevel_OnClick(true);
    };
    // Without a flight, landed runs inside this very call: the counter goes off and on again at
    // once, and with loadNextLevel the next level is requested before DoCoinFly returns.
    if (fly)
        fly->MakeCoinFly(coinStart, coinEnd, landed);
    else
        landed();  // no overlay to fly: the flow still goes on
}

void UIController::OpenSpinUI() {
    OpenView(spinUI);
}

void UIController::OpenCoinGiftUI() {
    OpenView(coinGiftUI);
    SetMergeInput(false);
}

void UIController::CloseCoinGiftUI() {
    CloseView(coinGiftUI);
    SetMergeInput(true);
}

void UIController::OpenCharacterGiftUI() {
    OpenView(characterGiftUI);
    SetMergeInput(false);
}

void UIController::CloseCharacterGiftUI() {
    CloseView(characterGiftUI);
    SetMergeInput(true);
}

// Fills the gift screen without opening it; OpenCharacterGiftUI does that. Damage and health are
// looked up here from type and level, whereas OnUnlockNewCharacter gets them from its caller.
void UIController::SetCharacterGiftInfo(CharacterSystem::CharacterType ct, int level) {
    ViewAnim* v = characterGiftUI.Lock();
    UI::CharacterGiftUIManager* gift = v ? v->GetComponent<UI::CharacterGiftUIManager>() : nullptr;
    if (!gift) return;
    gift->SetInfo(ct, level, DataSystem::CharacterCombatTable::GetDamagePerHit(ct, level),
                  DataSystem::CharacterCombatTable::GetHealth(ct, level));
}

void UIController::SetEnableCoinGiftButton(bool flag) {
    if (UI::LevelUI* hud = Hud(LevelUI)) hud->SetEnableCoinGiftButton(flag);
}

void UIController::SetEnableCharacterGiftButton(bool flag) {
    if (UI::LevelUI* hud = Hud(LevelUI)) hud->SetEnableCharacterGiftButton(flag);
}

platform::Vector3 UIController::GetCoinGiftButtonPosition() const {
    const UI::LevelUI* hud = Hud(LevelUI);
    return hud ? hud->GetCoinGiftButtonPosition() : platform::Vector3{0};
}

platform::Vector3 UIController::GetCharacterGiftButtonPosition() const {
    const UI::LevelUI* hud = Hud(LevelUI);
    return hud ? hud->GetCharacterGiftButtonPosition() : platform::Vector3{0};
}

// Without conditions the popup opens regardless, even if ads are already removed. With them, the
// current level must be in the configured list: if that held 5 and 12, level 5 would open it and
// level 6 would not.
void UIController::OpenRemoveAdsUI(bool withConditions) {
    if (withConditions) {
        if (Morvane::AdsSystem::AdsDI::IsRemovedAdsForever()) return;
        const DataSystem::LevelManager* levels = DataSystem::LevelManager::Instance();
        if (!levels) return;
        const std::vector<int>& list = GameConfigLibrary::listLevelShowRemoveAdsPopup;
        if (std::find(list.begin(), list.end(), levels->GetCurrentLevel()) == list.end()) return;
    }
    OpenView(removeAdsUI);
}

// Applies the cheat's current state in either direction, so it has to be called again after each
// change of that state.
void UIController::CheckHideUI() {
    const bool hiding = CheatSystem::CheatDI::IsHidingUI();
    if (ViewAnim* hud = LevelUI.Lock()) {
        platform::SceneObject* root = hud->gameObject();
        const std::vector<platform::Image*> images = root->GetComponentsInChildren<platform::Image>(true);
        // The HUD holds the images it had at creation; any beyond the record keep their colour.
        const std::size_t n = std::min(images.size(), listOriginalColor.size());
        for (std::size_t i = 0; i < n; ++i) {
            // Starting from the recorded colour, not the present one, makes repeated calls
            // harmless: an image recorded with alpha 0.8 goes to 0 however often it is hidden, and
            // returns to 0.8 when shown.
            platform::Color c = listOriginalColor[i];
            if (hiding) c.a = 0;
            images[i]->color = c;
        }
        // Text is hidden by disabling the component, so it needs no colour record. The two text
        // types are searched for separately.
        for (platform::TextLabel* label : root->GetComponentsInChildren<platform::TextLabel>(true))
            label->set_enabled(!hiding);
        for (platform::Text* label : root->GetComponentsInChildren<platform::Text>(true))
            label->set_enabled(!hiding);
    }
    if (CharacterSystem::CharacterUIManager* counter = playerUI.Lock()) counter->UpdateOpacity();
}

// The controller's own popups are tested first, then the view and window managers are asked about
// whatever else is open. The HUD is left out of the list because it is no popup.
bool UIController::IsAnyPopupOpen() const {
    for (const View* view : {&levelFailedUI, &LevelWinUI, &openBoxUI, &newCharacterPopup, &libraryUI, &spinUI,
                             &rateUI, &coinGiftUI, &characterGiftUI, &removeAdsUI})
        if (IsOpen(*view)) return true;
    return Morvane::ViewAnimSystem::ViewManager::CountViewOpen() > 0 ||
           Morvane::WindowSystem::WindowManager::CountWindowOpen() > 0;
}

}  // namespace UI
