#pragma once
// The spine of the game scene: loads the track of the saved current level,
// waits for the first touch and drives the level through its game states
// (wait-input, run, merge, fight), reacting to the crowd-dead, track-end and
// level-completed streams. A scene singleton: at creation it becomes Instance
// unless another instance holds it, in which case it destroys its own object;
// at destruction it clears Instance if it holds it and ends its stream
// subscriptions. Each loaded level has an epoch: the fail and finish routines
// and the ad answers they continue from act only while their level is the
// one being played. Main thread only; every wait of the flow is an end of
// frame or real (unscaled) time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/SoundData.h"
#include "game/character/CharacterType.h"
#include "game/level/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "reactive/IDisposable.h"

class CameraFollow;
class PlayerController;

namespace CharacterSystem {
class Character;
class CharacterManager;
}  // namespace CharacterSystem

namespace BattleBoardSystem {
class MergeCellManager;
}

namespace DataSystem {
struct LevelCompleteInfo;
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
    Morvane::SoundSystem::SoundData soundLoseRunning;
    Morvane::SoundSystem::SoundData soundLoseBattle;
    Morvane::SoundSystem::SoundData soundStartMerge;
    Morvane::SoundSystem::SoundData soundStartFight;
    Morvane::SoundSystem::SoundData soundWinBattle;
    // Background music of the waiting screens, the run and the battle.
    Morvane::SoundSystem::SoundData soundMenu;
    Morvane::SoundSystem::SoundData soundRun;
    Morvane::SoundSystem::SoundData soundBattle;
    // Opened every frame while the game requires the network and it is gone;
    // when unset, the window "popup no internet" is asked of the window manager.
    platform::Ref<UI::PopupNoInternetManager> popupNoInternetManager;

    // The instantiated track of the level being played, or none.
    platform::Ref<platform::SceneObject> currentMap;

    // Keys picked up on the road, with their number.
    platform::Event<std::int32_t> onKeyCollected;
    // A settled level end (win, level, reward), as the result screen is told it.
    platform::Event<bool, int, float> onLevelFinished;

    // The track template played on `level`: past the last authored one, the
    // authored ones come in turn, ((level - 1) mod count) + 1.
    static std::string MapPath(int level);
    // The number of authored track templates numbered from 1 without a gap.
    static int MapCount();

    // Counts the levels loaded since the scene started; a routine or an ad
    // answer of an earlier level sees another number and acts no more.
    std::uint64_t levelEpoch() const { return m_levelEpoch; }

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
    platform::Routine LoadLevelTimeline(int level);
    platform::Routine ReloadLevelTimeline();
    platform::Routine FailedLevelTimeline(float waitSeconds, std::uint64_t epoch);
    platform::Routine ServeFailedLevelTimeline(std::uint64_t epoch);
    platform::Routine PlayerFinishLevelTimeline(bool win, int level, std::uint64_t epoch);
    platform::Routine ServeFinishLevelTimeline(bool win, int level, std::uint64_t epoch);
    platform::Routine WaitWalkersTimeline(std::uint64_t epoch);

    void WaitInput();
    void OnPlayerDead();
    void OnCharacterRoadCompleted();
    void OnPlayerCompleteLevel(const DataSystem::LevelCompleteInfo& info);
    void StartWaitMerge(std::uint64_t epoch);
    void ServeWaitMerge();
    void CheckInternet();
    void PlayMusic(const Morvane::SoundSystem::SoundData& music);

    PlayerController* GetPlayerController() const;
    CharacterSystem::CharacterManager* GetCrowd() const;
    bool IsCurrent(std::uint64_t epoch) const { return epoch == m_levelEpoch; }
    // Still a member of the crowd, on its way to a cell.
    bool IsWalking(const CharacterSystem::Character* member) const;

    bool m_duplicate = false;
    std::uint64_t m_levelEpoch = 0;
    std::vector<Morvane::RxSystem::DisposablePtr> m_subscriptions;
    // The crowd as it stood at the track end and the cells it walks to.
    std::vector<platform::Ref<CharacterSystem::Character>> m_crowdAtEnd;
    std::vector<platform::Ref<BattleBoardSystem::MergeCellManager>> m_emptyCellsAtEnd;
    // Per walking member: arrived on its cell.
    std::vector<bool> m_arrived;
    static inline platform::Ref<LevelController> instance;
};

}  // namespace LevelSystem
