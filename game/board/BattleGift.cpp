/*
 * Animates a gift model through its drop and its flight to the HUD, while the derived classes
 * decide when it may drop and which popup it opens. DropGift tests the condition, resets the model
 * with HideGift and tweens it down, and the end of that tween calls OpenGift. MoveToUI is the
 * separate second step: it runs FlyToButton, which hides the model on arrival and then enables the
 * matching button.
 */
#include "game/board/BattleGift.h"

#include "framework/toast/GUICamera.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/config/GameConfigLibrary.h"
#include "game/data/CharacterCombatTable.h"
#include "game/ui/UIController.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace BattleBoardSystem {

void BattleGift::Fields(platform::FieldVisitor& v) {
    v("hideY", hideY);
    v("showY", showY);
    v("gift", gift);
}

void BattleGift::DropGift() {
    if (!CheckConditionShowGift()) return;
    // The reset gives each drop the same starting height and scale, and stops a drop still under
    // way so that two tweens do not pull on the model together.
    HideGift();
    platform::Transform* model = gift.Lock();
    if (!model) return;
    moveTween = platform::Tweens::LocalMoveY(model, showY, 0.5f).OnComplete([this] { OpenGift(); });
    isHidden = false;
}

// Moves the model out of view by height and does not deactivate it. isHidden is not changed here;
// DropGift and the arrival in FlyToButton set it.
void BattleGift::HideGift() {
    if (platform::Transform* model = gift.Lock()) {
        model->set_localScale(giftOriginalScale);
        platform::Vector3 p = model->localPosition();
        p.y = hideY;
        model->set_localPosition(p);
    }
    if (moveTween.IsPlaying()) moveTween.Kill();
}

void BattleGift::FlyToButton(platform::Vector3 buttonWorld, std::function<void()> onArrived) {
    platform::Transform* model = gift.Lock();
    const Morvane::UI::GUICamera* gui = Morvane::UI::GUICamera::Instance();
    platform::Camera* uiCamera = gui ? gui->Camera() : nullptr;
    platform::Camera* mainCamera = platform::Camera::main();
    // With the model or either camera missing, nothing moves and onArrived is not called.
    if (!model || !uiCamera || !mainCamera) return;
    platform::Vector3 screen = uiCamera->WorldToScreenPoint(buttonWorld);
    // Replaces the depth measured by the UI camera, which means nothing to the main camera, with a
    // distance in front of the main camera.
    screen.z = 5;
    const platform::Vector3 target = mainCamera->ScreenToWorldPoint(screen);
    platform::Tweens::Move(model, target, 0.75f);
    // Both tweens last 0.75 s, so the end of the scale tween also marks the end of the flight.
    platform::Tweens::Scale(model, 0.45f, 0.75f).OnComplete([this, onArrived] {
        // Runs first to undo the shrinking, so the model has its original scale again for a later
        // drop.
        HideGift();
        onArrived();
        isHidden = true;
    });
}

// With step 3 and start 1, s = 4 leaves 1 and the gift drops, while s = 5 leaves 2 and it does
// not. For positive s and step, a start equal to or above the step never matches.
bool BattleCoinGift::IsGiftStart(int s, int step, int start) {
    // A step of 0 or -1 must not divide: 0 compares s itself, -1 leaves no remainder.
    const int remainder = step == 0 ? s : step == -1 ? 0 : s % step;
    return remainder == start;
}

bool BattleCoinGift::CheckConditionShowGift() {
    if (DataSystem::LevelDI::GetCurrentLevel() < GameConfigLibrary::giftLevelStart()) return false;
    const DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance();
    // The live manager's count is preferred; the LevelDI value serves only when no manager exists.
    const int s = manager ? manager->GetTimeStartLevel() : DataSystem::LevelDI::GetTimeStartLevel();
    return IsGiftStart(s, GameConfigLibrary::coinGiftLevelAttemptStep(),
                       GameConfigLibrary::coinGiftLevelAttemptStart());
}

void BattleCoinGift::OpenGift() {
    if (UI::UIController* ui = UI::UIController::Instance()) ui->OpenCoinGiftUI();
}

void BattleCoinGift::MoveToUI() {
    UI::UIController* ui = UI::UIController::Instance();
    if (!ui) return;
    // The callback looks the UIController up again and captures nothing, because it runs 0.75 s
    // later, when the one found above may be gone.
    FlyToButton(ui->GetCoinGiftButtonPosition(), [] {
        if (UI::UIController* u = UI::UIController::Instance()) u->SetEnableCoinGiftButton(true);
    });
}

void BattleSpecialCharacterGift::OpenGift() {
    using CharacterSystem::CharacterType;
    // The two types are about equally likely. The type has to be drawn first, because the special
    // level depends on it as well as on the current level.
    const CharacterType type = platform::Random::value() > 0.5f ? CharacterType::Melee : CharacterType::Range;
    const int level =
        DataSystem::CharacterCombatTable::GetSpecialLevel(type, DataSystem::LevelDI::GetCurrentLevel());
    UI::UIController* ui = UI::UIController::Instance();
    if (!ui) return;
    // The popup is opened before it is given the type and level to offer.
    ui->OpenCharacterGiftUI();
    ui->SetCharacterGiftInfo(type, level);
}

void BattleSpecialCharacterGift::MoveToUI() {
    UI::UIController* ui = UI::UIController::Instance();
    if (!ui) return;
    FlyToButton(ui->GetCharacterGiftButtonPosition(), [] {
        if (UI::UIController* u = UI::UIController::Instance()) u->SetEnableCharacterGiftButton(true);
    });
}

}  // namespace BattleBoardSystem
