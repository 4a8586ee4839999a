#include "game/ui/UIController.h"

#include "framework/ui/view/ViewAnim.h"
#include "game/character/CharacterUIManager.h"
#include "game/level/LevelController.h"
#include "platform/core/Engine.h"

namespace UI {

namespace {

void OpenView(const UIController::View& view) {
    if (Morvane::ViewAnimSystem::ViewAnim* v = view.Lock()) v->Open();
}

void CloseView(const UIController::View& view) {
    if (Morvane::ViewAnimSystem::ViewAnim* v = view.Lock()) v->Close();
}

void SetMergeInput(bool flag) {
    if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance())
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
    if (UIController* current = Instance(); current && current != this) {
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
}

void UIController::OnDestroy() {
    if (!m_duplicate && Instance() == this) instance.Reset();
}

void UIController::OnLevelFinished(bool, int, float) {
    OpenView(LevelWinUI);
}

void UIController::OnFailedLevel() {
    OpenView(levelFailedUI);
}

void UIController::ResetUI() {}

void UIController::OnKeyCollected(int) {}

void UIController::ShowMergeUI() {}

void UIController::StartFightUI() {}

void UIController::OnKeyFull() {
    OpenView(openBoxUI);
}

void UIController::OnUnlockNewCharacter(CharacterSystem::CharacterType, int, float, float) {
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

void UIController::DoCoinFly(float, float, bool) {}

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

void UIController::SetCharacterGiftInfo(CharacterSystem::CharacterType, int) {}

void UIController::SetEnableCoinGiftButton(bool) {}

void UIController::SetEnableCharacterGiftButton(bool) {}

platform::Vector3 UIController::GetCoinGiftButtonPosition() const {
    return platform::Vector3{0};
}

platform::Vector3 UIController::GetCharacterGiftButtonPosition() const {
    return platform::Vector3{0};
}

void UIController::OpenRemoveAdsUI(bool) {
    OpenView(removeAdsUI);
}

void UIController::CheckHideUI() {}

}  // namespace UI
