#include "game/level/LevelController.h"

#include "framework/sound/SoundData.h"
#include "game/board/MergeController.h"
#include "game/track/CameraFollow.h"
#include "game/ui/PopupNoInternetManager.h"
#include "platform/core/Engine.h"

namespace LevelSystem {

void LevelController::Fields(platform::FieldVisitor& v) {
    v("cameraController", cameraController);
    v("player", player);
    v("soundLoseRunning", soundLoseRunning);
    v("soundLoseBattle", soundLoseBattle);
    v("soundStartMerge", soundStartMerge);
    v("soundStartFight", soundStartFight);
    v("soundWinBattle", soundWinBattle);
    v("soundMenu", soundMenu);
    v("soundRun", soundRun);
    v("soundBattle", soundBattle);
    v("popupNoInternetManager", popupNoInternetManager);
}

void LevelController::Start() {}

void LevelController::Update() {}

void LevelController::StartLevel() {}

void LevelController::StartFight() {}

void LevelController::RetryLevel() {}

void LevelController::StartNextLevel(bool) {}

void LevelController::LoadLevel(int, bool) {}

void LevelController::PauseGame() {}

void LevelController::ContinueGame() {}

void LevelController::PauseRunning() {}

void LevelController::OnKeyCollected(std::int32_t numberCollected) {
    onKeyCollected.Invoke(numberCollected);
}

void LevelController::ChangeHeightCamera(float offsetAdded, float jumpPower, float duration) {
    if (CameraFollow* camera = cameraController.Lock()) camera->DoJump(offsetAdded, jumpPower, duration);
}

void LevelController::Awake() {
    if (LevelController* current = Instance(); current && current != this) {
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
}

void LevelController::OnDestroy() {
    if (!m_duplicate && Instance() == this) instance.Reset();
}

void LevelController::SetEnableMerge(bool flag) {
    if (BattleBoardSystem::MergeController* merge = BattleBoardSystem::MergeController::Instance())
        merge->enableCheckMergeInput = flag;
}

void LevelController::OnUnlockNewCharacter(CharacterSystem::CharacterType, int) {
    // The new-character popup comes with the screens; until then nothing opens.
}

}  // namespace LevelSystem
