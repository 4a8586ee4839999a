#include "game/ui/UIController.h"

#include "game/level/LevelController.h"
#include "platform/core/Engine.h"

namespace UI {

void UIController::Fields(platform::FieldVisitor& v) {
    v("coinGiftUI", coinGiftUI);
    v("characterGiftUI", characterGiftUI);
    v("coinGiftButton", coinGiftButton);
    v("characterGiftButton", characterGiftButton);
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

void UIController::OpenPopup(platform::SceneObject* popup) {
    // A popup over the board takes the touches: the board stops dragging.
    if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance())
        level->SetEnableMerge(false);
    if (popup) popup->SetActive(true);
}

void UIController::OpenCoinGiftUI() {
    OpenPopup(coinGiftUI.Lock());
}

void UIController::OpenCharacterGiftUI() {
    OpenPopup(characterGiftUI.Lock());
}

void UIController::SetCharacterGiftInfo(CharacterSystem::CharacterType ct, int level) {
    characterGiftType = ct;
    characterGiftLevel = level;
}

void UIController::SetEnableCoinGiftButton(bool flag) {
    if (platform::SceneObject* button = coinGiftButton.Lock()) button->SetActive(flag);
}

void UIController::SetEnableCharacterGiftButton(bool flag) {
    if (platform::SceneObject* button = characterGiftButton.Lock()) button->SetActive(flag);
}

platform::Vector3 UIController::GetCoinGiftButtonPosition() const {
    const platform::SceneObject* button = coinGiftButton.Lock();
    return button ? button->transform()->position() : platform::Vector3{0};
}

platform::Vector3 UIController::GetCharacterGiftButtonPosition() const {
    const platform::SceneObject* button = characterGiftButton.Lock();
    return button ? button->transform()->position() : platform::Vector3{0};
}

}  // namespace UI
