#pragma once
// The spine of the game scene: loads the track of the saved current level,
// waits for the first touch and drives the level through its game states
// (wait-input, run, merge, fight), reacting to the crowd-dead, track-end and
// level-completed streams. A scene singleton: at creation it becomes Instance
// unless another instance holds it, in which case it destroys its own object;
// at destruction it clears Instance if it holds it. Main thread only; every
// wait of the flow is an end of frame or real (unscaled) time.

#include <cstdint>

#include "game/character/CharacterType.h"
#include "game/level/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class CameraFollow;

namespace Morvane::SoundSystem {
class SoundData;
}

namespace UI {
class PopupNoInternetManager;
}

namespace LevelSystem {

class LevelController : public platform::Behaviour {
public:
    // The live controller, or nullptr.
    static LevelController* Instance() { return instance.Lock(); }

    static constexpr float timeWaitEndLevelRun = 3.0f;
    static constexpr float timeWaitEndLevelFight = 3.0f;

    GameState gameState = GameState::WaitInput;

    // --- engine data ---
    platform::Ref<CameraFollow> cameraController;
    // The player root: player controller, path follower, the crowd in its children.
    platform::Ref<platform::SceneObject> player;
    platform::Ref<Morvane::SoundSystem::SoundData> soundLoseRunning;
    platform::Ref<Morvane::SoundSystem::SoundData> soundLoseBattle;
    platform::Ref<Morvane::SoundSystem::SoundData> soundStartMerge;
    platform::Ref<Morvane::SoundSystem::SoundData> soundStartFight;
    platform::Ref<Morvane::SoundSystem::SoundData> soundWinBattle;
    platform::Ref<Morvane::SoundSystem::SoundData> soundMenu;
    platform::Ref<Morvane::SoundSystem::SoundData> soundRun;
    platform::Ref<Morvane::SoundSystem::SoundData> soundBattle;
    platform::Ref<UI::PopupNoInternetManager> popupNoInternetManager;

    // The instantiated track of the level being played, or none.
    platform::Ref<platform::SceneObject> currentMap;

    // Keys picked up on the road, with their number.
    platform::Event<std::int32_t> onKeyCollected;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- the HUD and the screens ---
    // First touch: the run starts.
    void StartLevel();
    // The fight button: the merge phase ends and the battle starts.
    void StartFight();
    // Reloads the saved current level (run-failed retry, cheat level select).
    void RetryLevel();
    // Three saved keys open the lucky boxes unless forced; otherwise reloads.
    void StartNextLevel(bool forceStart);
    void LoadLevel(int level, bool pauseGameAfterLoad);

    // --- the road objects ---
    // A key pickup reports its key (forwarded to the HUD's key indicator).
    void OnKeyCollected(std::int32_t numberCollected);
    // A height change moves the camera's height offset (CameraFollow::DoJump).
    void ChangeHeightCamera(float offsetAdded, float jumpPower, float duration);

    // --- the board and the popups ---
    // The board's drag input on or off (popups over the board switch it off).
    void SetEnableMerge(bool flag);
    // A merge reached a new highest level of `ct`: opens the new-character popup.
    void OnUnlockNewCharacter(CharacterSystem::CharacterType ct, int level);
    // Time scale 0 / 1 (the no-internet popup).
    void PauseGame();
    void ContinueGame();
    // Stops the crowd on its path.
    void PauseRunning();

private:
    bool m_duplicate = false;
    static inline platform::Ref<LevelController> instance;
};

}  // namespace LevelSystem
