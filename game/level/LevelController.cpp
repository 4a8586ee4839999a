/*
 * Drives a campaign level through its phases: load the track, wait for input, run, walk the crowd
 * onto the board, merge, fight, and report the result. Stream events and calls from outside move
 * gameState on, and the longer stretches run as routines on this controller. They share
 * m_levelEpoch, which goes up on a load or reload; a routine or callback keeps the value it
 * belongs to and stops once IsCurrent turns it down. Loading ends in WaitInput, StartLevel opens
 * the run, the track end opens the merge, and StartFight closes it.
 */
#include "game/level/LevelController.h"

#include <algorithm>
#include <functional>
#include <map>

#include "ads/core/AdsManager.h"
#include "ads/formats/interstitial/InterstitialAds.h"
#include "framework/sound/SoundManager.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/analytics/TundrelAttributionTracker.h"
#include "game/battle/CombatController.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/BattleLevelManager.h"
#include "game/board/MergeCellManager.h"
#include "game/board/MergeController.h"
#include "game/campaign/GlobalStream.h"
#include "game/campaign/KeyCollectedDI.h"
#include "game/campaign/LevelCompleteInfo.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/character/Character.h"
#include "game/character/CharacterManager.h"
#include "game/character/IMove.h"
#include "game/config/GameConfigLibrary.h"
#include "game/data/CharacterCombatTable.h"
#include "game/data/RateDI.h"
#include "game/level/AdShowWait.h"
#include "game/track/CameraFollow.h"
#include "game/track/ModuleConnector.h"
#include "game/track/PathFollower.h"
#include "game/track/PlayerController.h"
#include "game/ui/PopupNoInternetManager.h"
#include "game/ui/UIController.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderModule.h"
#include "reactive/SubscribeExtension.h"

namespace LevelSystem {

namespace {

constexpr const char* mapFolder = "Prefab/Maps";
constexpr const char* mapPrefix = "Start Map ";

// Number 12 gives "Prefab/Maps/Start Map 12". MapCount and MapPath both build their paths here, so
// the counted templates and the loaded ones cannot drift apart.
std::string AuthoredMapPath(int number) {
    return std::string(mapFolder) + "/" + mapPrefix + std::to_string(number);
}

// Fog goes off when the crowd reaches the track end and comes back on as the last step of
// ServeFinishLevelTimeline.
void SetFog(bool flag) {
    platform::RenderModule::Current().settings.fog = flag;
}

const char* StateName(GameState state) {
    switch (state) {
        case GameState::WaitInput:
            return "WaitInput";
        case GameState::Run:
            return "Run";
        case GameState::Merge:
            return "Merge";
        case GameState::Fight:
            return "Fight";
    }
    return "?";
}

// The interstitial between two phases: the flow goes on whatever its result,
// and at the latest once the bounded ad wait gives up on it.
void ShowInterstitialThen(platform::Behaviour& host, const char* reason, std::function<void()> then) {
    using Morvane::AdsSystem::AdsManager;
    using Morvane::AdsSystem::ShowInterstitialResult;
    // Without an ads facade the next step runs at once, inside this call, so callers must be ready
    // for it before they get control back.
    if (!AdsManager::Instance()) {
        then();
        return;
    }
    // The result is dropped on purpose: shown, failed or timed out, the level continues. The wait
    // is hosted on the behaviour, so nothing calls back after it is destroyed.
    AdShowWait::Wait<ShowInterstitialResult>(
        host, AdsManager::Interstitial().Show("in_game", reason), ShowInterstitialResult::Failed,
        [then = std::move(then)](ShowInterstitialResult) { then(); },
        std::string("the interstitial ") + reason);
}

}  // namespace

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

// Probes numbers from 1 upward and stops at the first one that has no text, so the templates must
// be numbered without gaps: 1, 2, 3 and 5 count as 3.
int LevelController::MapCount() {
    // Counted once for each asset folder: the templates do not change while the game runs.
    static std::map<std::string, int> counts;
    const platform::Resources& resources = platform::Engine::Require().resources();
    const std::string key = resources.assetsFolder().string();
    if (auto found = counts.find(key); found != counts.end()) return found->second;
    int count = 0;
    while (resources.ReadText(AuthoredMapPath(count + 1))) ++count;
    counts.emplace(key, count);
    return count;
}

std::string LevelController::MapPath(int level) {
    const int count = MapCount();
    // With 30 templates, level 12 plays its own track, while level 31 gets a number from
    // FormationNumber, the helper the battle formations use. With no templates at all the level's
    // own path is returned, and the load then fails with an error that names it.
    if (count <= 0 || level <= count) return AuthoredMapPath(level);
    const int number = BattleBoardSystem::BattleLevelManager::FormationNumber(level, count);
    platform::Log::Info("Track of level " + std::to_string(level) + " is not authored, playing track " +
                        std::to_string(number));
    return AuthoredMapPath(number);
}

// ------------------------------------------------------------------ lifecycle

void LevelController::Awake() {
    if (LevelController* current = Instance(); current && current != this) {
        // The object may still get further lifecycle calls after Destroy, so Start, Update and
        // OnDestroy test this flag and a duplicate neither loads a level, nor listens, nor clears
        // the real instance.
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
}

void LevelController::Start() {
    if (m_duplicate) return;
    LoadLevel(DataSystem::LevelDI::GetCurrentLevel(), false);
    using DataSystem::GlobalStream;
    // Released with the controller, so that a later scene's controller is the only listener.
    m_subscriptions.push_back(
        Morvane::RxSystem::Subscribe(GlobalStream::Player::onPlayerDead(), [this] { OnPlayerDead(); }));
    m_subscriptions.push_back(Morvane::RxSystem::Subscribe(GlobalStream::Player::onCharacterRoadCompleted(),
                                                           [this](int) { OnCharacterRoadCompleted(); }));
    m_subscriptions.push_back(Morvane::RxSystem::Subscribe(
        GlobalStream::Player::onPlayerCompleteLevel(),
        [this](const DataSystem::LevelCompleteInfo& info) { OnPlayerCompleteLevel(info); }));
}

void LevelController::Update() {
    if (!m_duplicate) CheckInternet();
}

void LevelController::OnDestroy() {
    for (auto& s : m_subscriptions)
        if (s) s->Dispose();
    m_subscriptions.clear();
    // Only the registered controller clears the instance; a duplicate going away must leave the
    // first one in place.
    if (!m_duplicate && Instance() == this) instance.Reset();
}

// Looked up afresh on each call instead of being cached, since the player object can be destroyed
// between frames. Callers must handle null.
PlayerController* LevelController::GetPlayerController() const {
    platform::SceneObject* root = player.Lock();
    return root ? root->GetComponent<PlayerController>() : nullptr;
}

CharacterSystem::CharacterManager* LevelController::GetCrowd() const {
    platform::SceneObject* root = player.Lock();
    return root ? root->GetComponentInChildren<CharacterSystem::CharacterManager>() : nullptr;
}

void LevelController::PlayMusic(const Morvane::SoundSystem::SoundData& music) {
    // Without a sound manager the scene has no music to change.
    if (Morvane::SoundSystem::SoundManager::Instance())
        Morvane::SoundSystem::SoundManager::FadePlayBackgroundMusic(music);
}

// ------------------------------------------------------------------ loading

void LevelController::LoadLevel(int level, bool) {
    ++m_levelEpoch;  // whatever still runs for the level this one replaces acts no more
    // The epoch was raised just above, so the new routine takes the new value and routines still
    // waiting for the previous level stop at their next check.
    StartRoutine(LoadLevelTimeline(level));
}

// Builds the track over several frames. After each wait the epoch is checked, because a newer load
// may have started, and the player is looked up again, because it may be gone. Without a player, a
// template or its connector the routine ends early and WaitInput is not reached from here.
platform::Routine LevelController::LoadLevelTimeline(int level) {
    const std::uint64_t epoch = m_levelEpoch;
    PlayerController* controller = GetPlayerController();
    if (!controller) {
        platform::Log::Warning("LevelController on \"" + gameObject()->name() + "\" has no player: level " +
                               std::to_string(level) + " is not loaded");
        co_return;
    }
    // The player must not follow a path while the track under it is being replaced.
    controller->SetFollowing(false);
    co_yield platform::WaitForFrameEnd{};
    if (!IsCurrent(epoch)) co_return;

    platform::Engine& engine = platform::Engine::Require();
    const std::string path = MapPath(level);
    const platform::SceneObject* model = engine.resources().Load<platform::SceneObject>(path);
    ModuleSystem::ModuleConnector* connector = nullptr;
    if (model) {
        platform::SceneObject* map = engine.Instantiate(model);
        // Stored before the connector is checked, so that a reload can still destroy a map that
        // turns out to have none.
        currentMap = map;
        connector = map->GetComponent<ModuleSystem::ModuleConnector>();
    }
    if (!connector) {
        platform::Log::Error("Track template \"" + path + "\" is missing or has no ModuleConnector");
        co_return;
    }
    // The modules are joined before the start spline is asked for, as the path handed to the
    // player begins there.
    connector->ConnectAllModules();
    platform::SplineComputer* startSpline = connector->GetStartSpline();
    co_yield platform::WaitForFrameEnd{};
    if (!IsCurrent(epoch)) co_return;

    controller = GetPlayerController();
    if (!controller) co_return;
    controller->SetPath(startSpline);
    co_yield platform::WaitForFrameEnd{};
    if (!IsCurrent(epoch)) co_return;

    controller = GetPlayerController();
    if (!controller) co_return;
    controller->RestartRoad();
    // Following is on for one frame only, which lets the player take its place on the new path
    // before the camera is attached. It is turned off again below and stays off until StartLevel.
    controller->SetFollowing(true);
    co_yield platform::WaitForFrameEnd{};
    if (!IsCurrent(epoch)) co_return;

    if (CameraFollow* camera = cameraController.Lock()) camera->SetMoveWithPlayer();
    if ((controller = GetPlayerController())) controller->SetFollowing(false);
    WaitInput();
}

// Reached at the end of a load and again from ReloadLevelTimeline once the UI is reset, so
// whatever is added here must bear running twice for one level.
void LevelController::WaitInput() {
    gameState = GameState::WaitInput;
    PlayMusic(soundMenu);
    // The rating popup needs all three: the switch on, the current level equal to the configured
    // one, and no opening counted so far.
    if (GameConfigLibrary::enableRatePopUp() &&
        DataSystem::LevelDI::GetCurrentLevel() == GameConfigLibrary::levelAskRate() &&
        DataSystem::RateDI::OpenCount() <= 0) {
        if (UI::UIController* ui = UI::UIController::Instance()) ui->ActiveRatePopup();
        platform::Log::Info("show rate poup");
    }
}

void LevelController::RetryLevel() {
    StartRoutine(ReloadLevelTimeline());
}

void LevelController::StartNextLevel(bool forceStart) {
    // A full set of keys holds the next level back and hands over to the UI. Passing forceStart
    // skips this check, which is how the level can be started while the keys are still full.
    if (DataSystem::KeyCollectedDI::GetKeyNumber() == DataSystem::KeyCollectedDI::maxKey && !forceStart) {
        if (UI::UIController* ui = UI::UIController::Instance()) ui->OnKeyFull();
        return;
    }
    StartRoutine(ReloadLevelTimeline());
}

platform::Routine LevelController::ReloadLevelTimeline() {
    // Raised before the first wait, so timelines and ad callbacks of the old level are already
    // outdated while its map is being removed.
    ++m_levelEpoch;
    if (DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance()) manager->ResetKeyEarned();
    if (platform::SceneObject* map = currentMap.Lock()) platform::Engine::Require().Destroy(map);
    currentMap.Reset();
    if (CameraFollow* camera = cameraController.Lock()) camera->ResetPosition();
    // One frame passes between destroying the old map and loading the new one. The level number is
    // read after it, so a win that has just been stored leads to the next level and a loss repeats
    // the same one.
    co_yield platform::WaitForFrameEnd{};

    LoadLevel(DataSystem::LevelDI::GetCurrentLevel(), false);
    // Must be read after LoadLevel, which raises the epoch too. Starting from 4, the reload makes
    // it 5 and LoadLevel 6; holding 5 here would make the check below fail every time.
    const std::uint64_t epoch = m_levelEpoch;
    co_yield platform::WaitForFrameEnd{};
    co_yield platform::WaitForRealSeconds{0.5f};
    if (!IsCurrent(epoch)) co_return;  // another reload took over

    if (UI::UIController* ui = UI::UIController::Instance()) ui->ResetUI();
    WaitInput();
}

// ------------------------------------------------------------------ the run

void LevelController::StartLevel() {
    // Undoes a pause that may have left the time scale at 0, which would freeze the run.
    platform::Time::set_timeScale(1);
    if (PlayerController* controller = GetPlayerController()) controller->SetFollowing(true);
    gameState = GameState::Run;
    PlayMusic(soundRun);
    // Reported before the attempt number goes up, so during this call LevelDI still holds the
    // count from before this run.
    AnalyticsLogEventLibrary::StartCampLevel(DataSystem::LevelDI::GetCurrentLevel());
    DataSystem::LevelDI::IncreaseAttemptNumber();
    DataSystem::LevelDI::IncreaseTimeStartLevel();
}

void LevelController::OnPlayerDead() {
    PlayMusic(soundMenu);
    // Sent on every crowd death, whatever the state: the run's end and a
    // crowd emptied on the board alike.
    AnalyticsLogEventLibrary::LoseCampLevel(DataSystem::LevelDI::GetCurrentLevel());
    if (gameState != GameState::Run) return;
    soundLoseRunning.Play();
    // The current epoch is handed over as an argument, which ties the failure to the level that
    // was lost even if a reload comes during the wait.
    StartRoutine(FailedLevelTimeline(timeWaitEndLevelRun, m_levelEpoch));
}

platform::Routine LevelController::FailedLevelTimeline(float waitSeconds, std::uint64_t epoch) {
    // Leaving Run makes OnPlayerDead and OnCharacterRoadCompleted ignore later reports from the
    // same crowd, so one run cannot both fail and open the board.
    gameState = GameState::WaitInput;
    if (PlayerController* controller = GetPlayerController()) controller->SetFollowing(false);
    co_yield platform::WaitForRealSeconds{waitSeconds};
    if (!IsCurrent(epoch)) co_return;
    // Capturing plain this is enough, because the callback runs either inside this call or through
    // AdShowWait, which stays silent once its host is destroyed. The epoch still needs checking:
    // the player may have reloaded while the ad was up.
    ShowInterstitialThen(*this, "failed_level_run", [this, epoch] {
        if (IsCurrent(epoch)) StartRoutine(ServeFailedLevelTimeline(epoch));
    });
}

// Saves the board and the accumulated characters before the failure screen opens, so a retry from
// that screen starts with both already stored. The current level is not touched.
platform::Routine LevelController::ServeFailedLevelTimeline(std::uint64_t epoch) {
    if (!IsCurrent(epoch)) co_return;
    if (BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance())
        board->SaveMergeBoard(true);
    if (DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance())
        manager->SaveAccumulateCharacter();
    if (UI::UIController* ui = UI::UIController::Instance()) ui->OnFailedLevel();
}

// ------------------------------------------------------------------ the track end and the merge

void LevelController::OnCharacterRoadCompleted() {
    if (gameState != GameState::Run) {
        // A late report (a level retired meanwhile, a crowd already failed) must not open a board.
        platform::Log::Warning(std::string("The track end is ignored: the level is in state ") +
                               StateName(gameState) + ", not Run");
        return;
    }
    // Set first, so a second track end report fails the Run check above and cannot send the crowd
    // walking again.
    gameState = GameState::Merge;
    SetFog(false);
    ModuleSystem::ModuleConnector* connector = nullptr;
    if (platform::SceneObject* map = currentMap.Lock())
        connector = map->GetComponent<ModuleSystem::ModuleConnector>();
    if (CameraFollow* camera = cameraController.Lock()) {
        platform::SceneObject* boardObject = connector ? connector->battleBoard.Lock() : nullptr;
        camera->LookAtBattleBoard(boardObject ? boardObject->transform() : nullptr);
    }

    m_crowdAtEnd.clear();
    m_emptyCellsAtEnd.clear();
    if (CharacterSystem::CharacterManager* crowd = GetCrowd()) {
        // A copy, because the crowd's own list changes as members leave. Index i has to keep
        // naming the same member, cell and arrival flag until the walk is over.
        m_crowdAtEnd = crowd->listCharacter;
        crowd->ResetRotation();
    }
    BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance();
    if (board)
        for (BattleBoardSystem::MergeCellManager* cell : board->GetListEmptyCell())
            m_emptyCellsAtEnd.emplace_back(cell);

    // The first members take the first empty cells.
    const std::size_t n = std::min(m_crowdAtEnd.size(), m_emptyCellsAtEnd.size());
    m_arrived.assign(n, false);
    const std::uint64_t epoch = m_levelEpoch;
    // The walk callback is held outside this controller and may fire after it is destroyed, so it
    // gets a Ref to lock instead of a bare this.
    const platform::Ref<LevelController> self = this;
    for (std::size_t i = 0; i < n; ++i) {
        CharacterSystem::Character* member = m_crowdAtEnd[i].Lock();
        BattleBoardSystem::MergeCellManager* cell = m_emptyCellsAtEnd[i].Lock();
        auto* walker = dynamic_cast<CharacterSystem::IMove*>(member);
        if (!member || !cell || !walker) continue;  // counted as gone by the walkers' wait
        walker->MoveToPositionCallback(cell->transform()->position(), [self, epoch, i] {
            LevelController* level = self.Lock();
            // The epoch check comes before the arrays are used, since a later level refills them
            // and the same index would then mean another member.
            if (!level || !level->IsCurrent(epoch) || i >= level->m_arrived.size()) return;
            CharacterSystem::Character* arrived = level->m_crowdAtEnd[i].Lock();
            BattleBoardSystem::MergeCellManager* target = level->m_emptyCellsAtEnd[i].Lock();
            BattleBoardSystem::BattleBoardManager* onBoard =
                BattleBoardSystem::BattleBoardManager::Instance();
            // One that left the crowd on its way (a trap, its pool) takes no cell.
            if (!arrived || !target || !onBoard || !level->IsWalking(arrived)) return;
            level->m_arrived[i] = true;
            // Tells ServeWaitMerge that this member already has a cell and must not be counted
            // again among the leftovers.
            arrived->willMoveToBoard = true;
            // Type and level are copied out before the character is destroyed; the cell then
            // receives the copy.
            const DataSystem::MergeBoardData::CellInfo info(arrived->characterType, arrived->level);
            arrived->Destroy(false);
            onBoard->SetCellInFo(target->id, info);
        });
    }
    StartRoutine(WaitWalkersTimeline(epoch));
}

platform::Routine LevelController::WaitWalkersTimeline(std::uint64_t epoch) {
    // Every walker has arrived, or has left the crowd on the way (it will
    // never arrive); an empty crowd or a full board goes on at once.
    co_yield platform::WaitUntil{[this, epoch] {
        // An outdated wait is let through here only so that the routine can wake up and end at the
        // check below.
        if (!IsCurrent(epoch)) return true;
        for (std::size_t i = 0; i < m_arrived.size(); ++i)
            if (!m_arrived[i] && m_emptyCellsAtEnd[i].IsAlive() && IsWalking(m_crowdAtEnd[i].Lock()))
                return false;
        return true;
    }};
    if (!IsCurrent(epoch)) co_return;
    StartWaitMerge(epoch);
}

// Tests against the live crowd list, not the copy made at the track end, so a member that was
// removed, switched off or destroyed counts as not walking. Without this the wait could hang on
// someone who will never arrive.
bool LevelController::IsWalking(const CharacterSystem::Character* member) const {
    if (!member || !member->gameObject()->activeInTree()) return false;
    const CharacterSystem::CharacterManager* crowd = GetCrowd();
    return crowd && std::any_of(crowd->listCharacter.begin(), crowd->listCharacter.end(),
                                [member](const auto& r) { return r.Lock() == member; });
}

// The ad between run and merge is optional. With the switch off the merge opens directly, inside
// the same step that saw the last walker arrive.
void LevelController::StartWaitMerge(std::uint64_t epoch) {
    if (!GameConfigLibrary::enableMultipleInters()) {
        ServeWaitMerge();
        return;
    }
    ShowInterstitialThen(*this, "finish_run", [this, epoch] {
        if (IsCurrent(epoch)) ServeWaitMerge();
    });
}

void LevelController::ServeWaitMerge() {
    soundStartMerge.Play();
    if (PlayerController* controller = GetPlayerController()) controller->SetFollowing(false);
    // Leftovers exist only when the crowd outnumbered the free cells. They are counted by type,
    // hidden, and passed to LevelManager, whose SaveAccumulateCharacter runs when the level ends.
    // If 4 of 12 found no cell, 3 melee and 1 range, then 3 and 1 are added.
    if (m_crowdAtEnd.size() > m_emptyCellsAtEnd.size()) {
        int melee = 0;
        int range = 0;
        for (const auto& ref : m_crowdAtEnd) {
            CharacterSystem::Character* member = ref.Lock();
            if (!member || member->willMoveToBoard) continue;
            if (member->characterType == CharacterSystem::CharacterType::Melee)
                ++melee;
            else if (member->characterType == CharacterSystem::CharacterType::Range)
                ++range;
            else
                continue;
            member->gameObject()->SetActive(false);
        }
        if (DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance()) {
            manager->AddAccumulateCharacter(CharacterSystem::CharacterType::Melee, melee);
            manager->AddAccumulateCharacter(CharacterSystem::CharacterType::Range, range);
        }
    }
    // Merge input opens only now, after the walkers have settled and the leftovers are hidden, so
    // the player cannot merge on a board that is still filling.
    SetEnableMerge(true);
    if (BattleBoardSystem::MergeController* merge = BattleBoardSystem::MergeController::Instance())
        merge->UpdateMergeableCells();
    if (BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance())
        board->DropGift();
    if (UI::UIController* ui = UI::UIController::Instance()) ui->ShowMergeUI();
}

// ------------------------------------------------------------------ the fight and the level end

void LevelController::StartFight() {
    soundStartFight.Play();
    PlayMusic(soundBattle);
    // Set before combat starts, since fighters act only in the Fight phase.
    gameState = GameState::Fight;
    // Input is closed before the board is cleared, so no merge can begin on cells that are about
    // to go.
    SetEnableMerge(false);
    if (BattleBoardSystem::MergeController* merge = BattleBoardSystem::MergeController::Instance())
        merge->ClearBoard();
    if (CombatSystem::CombatController* combat = CombatSystem::CombatController::Instance())
        combat->StartFight();
    if (UI::UIController* ui = UI::UIController::Instance()) ui->StartFightUI();
}

void LevelController::OnPlayerCompleteLevel(const DataSystem::LevelCompleteInfo& info) {
    if (info.win)
        soundWinBattle.Play();
    else
        soundLoseBattle.Play();
    PlayMusic(soundMenu);
    // The win flag and level are passed by value: the info reference belongs to the event call and
    // may be gone by the time the routine resumes.
    StartRoutine(PlayerFinishLevelTimeline(info.win, info.level, m_levelEpoch));
}

platform::Routine LevelController::PlayerFinishLevelTimeline(bool win, int level, std::uint64_t epoch) {
    // Ends the Fight phase at once, so fighters stop acting during the pause and the ad that
    // follow.
    gameState = GameState::WaitInput;
    co_yield platform::WaitForRealSeconds{1.0f};
    if (!IsCurrent(epoch)) co_return;
    ShowInterstitialThen(*this, "finish_level", [this, win, level, epoch] {
        if (IsCurrent(epoch)) StartRoutine(ServeFinishLevelTimeline(win, level, epoch));
    });
}

platform::Routine LevelController::ServeFinishLevelTimeline(bool win, int level, std::uint64_t epoch) {
    if (GameConfigLibrary::enableShowRemoveAdsPopup())
        if (UI::UIController* ui = UI::UIController::Instance()) ui->OpenRemoveAdsUI(true);
    if (win)
        if (CombatSystem::CombatController* combat = CombatSystem::CombatController::Instance())
            combat->DoCharacterCelebrate();
    co_yield platform::WaitForRealSeconds{timeWaitEndLevelFight};
    if (!IsCurrent(epoch)) co_return;

    const int currentLevel = DataSystem::LevelDI::GetCurrentLevel();
    // A win moves the current level on, so a second win report for level 7 arrives when the
    // current level is 8 and stops here, before it could pay out or advance again.
    if (level != currentLevel) {
        platform::Log::Error("wtf " + std::to_string(level) + " " + std::to_string(currentLevel));
        co_return;
    }
    if (BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance())
        board->SaveMergeBoard(true);
    DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance();
    if (manager) manager->SaveAccumulateCharacter();
    // Read for the level just played, whatever happens to the current level below. A win keeps the
    // full amount and a loss a tenth: 200 becomes 20.
    float reward = DataSystem::LevelDI::GetReward(level);
    if (win) {
        AnalyticsLogEventLibrary::WinCampLevel(level);
        // Level 10 sends both events, while 5, 15 and 20 send only onComplete5Level. Being a
        // multiple of five too, 10 has to be tested first.
        if (level == 10) {
            AnalyticsSystem::TundrelAttributionTracker::onLevel10Complete.Emit();
            AnalyticsSystem::TundrelAttributionTracker::onComplete5Level.Emit();
        } else if (level % 5 == 0) {
            AnalyticsSystem::TundrelAttributionTracker::onComplete5Level.Emit();
        }
        if (manager) manager->SaveKeyEarned();
        DataSystem::LevelDI::ResetAttemptNumber();
        // The new level is stored before listeners and UI hear of the finish, so a next-level call
        // made from them loads the right track. They are still given the number of the level just
        // played.
        DataSystem::LevelDI::SetCurrentLevel(level + 1);
    } else {
        AnalyticsLogEventLibrary::LoseCampLevel(level);
        reward = reward / 10;
    }
    onLevelFinished.Invoke(win, level, reward);
    if (UI::UIController* ui = UI::UIController::Instance()) ui->OnLevelFinished(win, level, reward);
    SetFog(true);
}

// ------------------------------------------------------------------ the rest

void LevelController::CheckInternet() {
    // Reachability first: it is cheap, and the remote switch is only read while offline.
    if (platform::Application::internetReachability() != platform::NetworkReachability::NotReachable) return;
    // While the device is offline and the switch is on, this point is passed on every frame, so
    // opening the popup has to tolerate repeated calls.
    if (!GameConfigLibrary::requireInternet()) return;
    if (UI::PopupNoInternetManager* popup = popupNoInternetManager.Lock())
        popup->Open();
    else
        UI::PopupNoInternetManager::OpenStatic();
}

// Only scaled time stops. The waits above are in real seconds, so a failure or finish already
// under way still goes on to its end.
void LevelController::PauseGame() {
    platform::Time::set_timeScale(0);
}

void LevelController::ContinueGame() {
    platform::Time::set_timeScale(1);
}

// Stops movement on the path follower alone and leaves gameState as it is, so the phase is still
// Run afterwards.
void LevelController::PauseRunning() {
    platform::SceneObject* root = player.Lock();
    if (auto* path = root ? root->GetComponent<PlayerSystem::PathFollower>() : nullptr)
        path->SetEnableMove(false);
}

// Listeners of the event are told before the UI, and a scene without a UI still gets the event.
void LevelController::OnKeyCollected(std::int32_t numberCollected) {
    onKeyCollected.Invoke(numberCollected);
    if (UI::UIController* ui = UI::UIController::Instance()) ui->OnKeyCollected(numberCollected);
}

void LevelController::ChangeHeightCamera(float offsetAdded, float jumpPower, float duration) {
    if (CameraFollow* camera = cameraController.Lock()) camera->DoJump(offsetAdded, jumpPower, duration);
}

void LevelController::SetEnableMerge(bool flag) {
    if (BattleBoardSystem::MergeController* merge = BattleBoardSystem::MergeController::Instance())
        merge->enableCheckMergeInput = flag;
}

// Looks up the figures for exactly this type and level, so the unlock screen shows the same table
// values for damage and health and needs no lookup of its own.
void LevelController::OnUnlockNewCharacter(CharacterSystem::CharacterType ct, int level) {
    const float damage = DataSystem::CharacterCombatTable::GetDamagePerHit(ct, level);
    const float health = DataSystem::CharacterCombatTable::GetHealth(ct, level);
    if (UI::UIController* ui = UI::UIController::Instance())
        ui->OnUnlockNewCharacter(ct, level, damage, health);
}

}  // namespace LevelSystem
