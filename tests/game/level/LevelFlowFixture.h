/*
 * Builds a playable level out of real prefabs and drives it through its stages by running engine
 * frames until a condition holds or a time limit passes. StartScene comes first, since the other
 * scene helpers use the pointers it fills; RunToTheBoard then takes the level from the first touch
 * to merging, and FightTo from there to a result. Results reach the tests through a listener that
 * appends to `finished`. The assertions inside the helpers end only the helper itself, so a test
 * goes on after a failed one unless it checks for that.
 */
#pragma once
// A small game scene for the level flow's tests, built from the shipped
// player, camera, tracks and board: the campaign's live counters, the screen
// controller with instant screens, the player, the camera and the level
// controller, with the analytics and ads of the game's services fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/fake/FakeAdsViews.h"
#include "app/Registration.h"
#include "framework/input/InputGolden.h"
#include "framework/ui/anim/ViewAnimTween.h"
#include "game/analytics/TundrelAttributionTracker.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/MergeBoardDI.h"
#include "game/board/MergeCellManager.h"
#include "game/board/MergeController.h"
#include "game/campaign/GlobalStream.h"
#include "game/campaign/KeyCollectedDI.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/character/Character.h"
#include "game/character/CharacterManager.h"
#include "game/level/AdShowWait.h"
#include "game/level/LevelController.h"
#include "game/money/MoneyCoin.h"
#include "game/money/MoneyDI.h"
#include "game/track/CameraFollow.h"
#include "game/track/PlayerController.h"
#include "game/ui/UIController.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/sdk/SdkScript.h"
#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "reactive/SubscribeExtension.h"
#include "services/remoteconfig/BackendRemoteConfigService.h"
#include "tests/game/GameServicesFixture.h"
#include "tests/support/SourceDir.h"

namespace leveltest {

using namespace LevelSystem;

using BattleBoardSystem::BattleBoardManager;
using BattleBoardSystem::MergeController;
using CharacterSystem::CharacterType;
using DataSystem::LevelDI;
using DataSystem::MergeBoardData::CellInfo;
using Morvane::ViewAnimSystem::ViewAnimInstant;
using PanelState = Morvane::PanelSystem::PanelState;

// The arguments of one onLevelFinished call, kept so that a test can check them after the frames
// that raised it.
struct Finished {
    bool win;
    int level;
    float reward;
};

class LevelFlowTest : public gametest::GameServicesTest {
protected:
    std::filesystem::path AssetsFolder() const override { return ::test::SourceDir() / "assets"; }
    // The whole application's types are registered, because the shipped prefabs bring their own
    // components with them.
    void RegisterTypes(platform::ComponentRegistry& registry) override { player::RegisterAllTypes(registry); }

    // The base set-up runs first, as it provides the engine. Input state is static and would carry
    // over from one test to the next, so it is reset here and again in TearDown. The fixed
    // resolution and seed keep screen positions and random draws the same on each run.
    void SetUp() override {
        GameServicesTest::SetUp();
        InputGolden::ResetForTests();
        platform::Screen::SetResolution(1080, 1920);
        platform::Random::InitState(7);
    }
    void TearDown() override {
        InputGolden::ResetForTests();
        GameServicesTest::TearDown();
    }

    // A screen that opens and closes at once, closed to begin with.
    ViewAnimInstant* Screen(const char* name) {
        auto* view = engine->CreateObject(name)->AddComponent<ViewAnimInstant>();
        view->Close(0, 0, false);
        return view;
    }

    // The game scene with the saved current level `level`: the campaign's
    // live counters, the screen controller with instant screens, the camera,
    // the player and the level controller, started and waiting for input.
    void StartScene(int level = 1) {
        // The level is saved before any component exists, so whatever reads it while starting up
        // finds the requested one.
        LevelDI::SetCurrentLevel(level);
        levelManager = engine->CreateObject("Level Manager")->AddComponent<DataSystem::LevelManager>();
        ui = engine->CreateObject("UI Controller")->AddComponent<UI::UIController>();
        failedScreen = Screen("Level Failed UI");
        winScreen = Screen("Level Win UI");
        boxScreen = Screen("Open Box UI");
        rateScreen = Screen("Rate UI");
        ui->levelFailedUI = failedScreen;
        ui->LevelWinUI = winScreen;
        ui->openBoxUI = boxScreen;
        ui->rateUI = rateScreen;
        auto& resources = engine->resources();
        playerObject = engine->Instantiate(resources.Load<platform::SceneObject>("Prefab/Player/Player"));
        camera = engine->Instantiate(resources.Load<CameraFollow>("Prefab/Player/Camera"));
        // The camera and the controller get their references here, before WaitLoaded runs the
        // first frames with them.
        camera->player = playerObject->transform();
        controller = engine->CreateObject("Level")->AddComponent<LevelController>();
        controller->player = playerObject;
        controller->cameraController = camera;
        // The listener is added before those frames too, so no result can be missed. It captures
        // this fixture, and the returned id is kept for removing it.
        finishedSubscription =
            controller->onLevelFinished.AddListener([this](bool win, int lv, float reward) {
                finished.push_back({win, lv, reward});
            });
        WaitLoaded();
    }
    // Until the load routine has ended: the player on the new track, then the
    // routine's last two steps.
    void WaitLoaded(const platform::SceneObject* replaced = nullptr) {
        // After a level change the old map can still satisfy Loaded(), so a caller passes that map
        // as `replaced` and the wait goes on until currentMap is another one. With the default
        // null the second condition adds nothing, as Loaded() already needs a map.
        ASSERT_TRUE(
            RunUntil([this, replaced] { return Loaded() && controller->currentMap.Lock() != replaced; }, 3));
        for (int i = 0; i < 4; ++i) engine->RunFrame();
    }
    // The load routine has ended: the player stands on the new track's start, not following.
    bool Loaded() const {
        // The links are locked on each call because maps are replaced between levels. The
        // IsChildOf test is what tells the new track from an old one: the follower may still hold
        // a spline that is not under the current map. The null checks stand before the uses they
        // guard, so this can be polled at any moment after StartScene.
        const platform::SceneObject* map = controller->currentMap.Lock();
        const platform::SplineFollower* follower = playerController()->splineFollower.Lock();
        const platform::SplineComputer* spline = follower ? follower->spline() : nullptr;
        return map && spline && spline->transform()->IsChildOf(map->transform()) && !follower->follow &&
               controller->gameState == GameState::WaitInput && BattleBoardManager::Instance() && crowd() &&
               crowd()->CharacterNumber() > 0;
    }

    PlayerController* playerController() const { return playerObject->GetComponent<PlayerController>(); }
    CharacterSystem::CharacterManager* crowd() const { return playerController()->characterManager.Lock(); }
    BattleBoardManager* board() const { return BattleBoardManager::Instance(); }
    // Gives false while there is no merge controller, so a wait can poll it before the board is
    // up.
    bool MergeInputOn() const {
        const MergeController* merge = MergeController::Instance();
        return merge && merge->enableCheckMergeInput;
    }

    // The condition is tested before the clock: one that already holds returns true without
    // running a frame, and one met by the last frame still counts. Unscaled time lets the limit
    // pass even when the game's time scale is zero.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const float end = platform::Time::unscaledTime() + seconds;
        while (!done()) {
            if (platform::Time::unscaledTime() >= end) return false;
            engine->RunFrame();
        }
        return true;
    }
    // Runs whole frames, so it can end up to one frame later than asked.
    void Seconds(float seconds) {
        const float end = platform::Time::unscaledTime() + seconds;
        while (platform::Time::unscaledTime() < end) engine->RunFrame();
    }

    // The crowd grows to `members` (the template starts with one).
    void GrowCrowd(int members) {
        const platform::Vector3 at = crowd()->transform()->position();
        // Only the difference is added: GrowCrowd(5) on a crowd of one adds 4. `members` therefore
        // has to be at least the present number.
        crowd()->AddCharacters(at, members - crowd()->CharacterNumber(), CharacterType::Melee, 0);
        ASSERT_EQ(crowd()->CharacterNumber(), members);
    }
    // What the player controller reports at the end of the track.
    static void TrackEnd() {
        // Emitting the signal directly spares the test the run along the track. It carries the
        // saved current level, as read at this moment.
        DataSystem::GlobalStream::Player::onCharacterRoadCompleted().Emit(LevelDI::GetCurrentLevel());
    }
    // Every crowd member falls, as on a trap.
    void KillCrowd() { crowd()->DestroyCharacters(crowd()->CharacterNumber(), false); }
    void SetEveryCell(const CellInfo& info) {
        // Each cell is written through the board by its id, not changed directly, so the board
        // takes part in the change.
        for (BattleBoardSystem::MergeCellManager* cell : board()->GetAllCell())
            board()->SetCellInFo(cell->id, info);
    }
    int FilledCells() const {
        int n = 0;
        for (BattleBoardSystem::MergeCellManager* cell : board()->GetAllCell()) n += cell->IsEmpty() ? 0 : 1;
        return n;
    }
    // From the first touch to the merge board.
    void RunToTheBoard() {
        // StartLevel has to switch the state to Run at once, as no frame runs before the check.
        // The half second lets the run get under way before its end is reported, and the board
        // then has 5 seconds to accept input.
        controller->StartLevel();
        ASSERT_EQ(controller->gameState, GameState::Run);
        Seconds(0.5f);
        TrackEnd();
        ASSERT_TRUE(RunUntil([this] { return MergeInputOn(); }, 5))
            << static_cast<int>(controller->gameState) << " " << (MergeController::Instance() != nullptr)
            << " " << LastLogs();
    }
    // A battle from the fight button to the settled result.
    void FightTo(bool win) {
        // The outcome is steered by the player's side alone: Melee 9 in each cell to win, no
        // fighters at all to lose.
        SetEveryCell(win ? CellInfo(CharacterType::Melee, 9) : CellInfo::Empty());
        // An entry left from an earlier battle would end the wait below at once. That wait accepts
        // either outcome, so the caller reads `finished` to learn which one came.
        finished.clear();
        controller->StartFight();
        ASSERT_TRUE(RunUntil([this] { return !finished.empty(); }, 60));
    }
    std::string LastLogs(std::size_t n = 8) const {
        const std::vector<std::string> all = log.Texts();
        std::string out;
        // The comparison protects an unsigned subtraction: with 3 entries and n = 8, 3 - 8 would
        // wrap to a huge index and nothing would be printed. With 10 entries the loop starts at 2.
        for (std::size_t i = all.size() > n ? all.size() - n : 0; i < all.size(); ++i) out += all[i] + " | ";
        return out;
    }
    static int CountEvent(const std::string& name) {
        int n = 0;
        // The match is tied to the start of the entry and includes the closing quote, so counting
        // "level" does not also count "level_end".
        for (const std::string& e : Events()) n += e.rfind("LogEvent(\"" + name + "\"", 0) == 0 ? 1 : 0;
        return n;
    }
    static std::string Coins() { return DataSystem::Money::MoneyDI::Coin().Amount().ToString(); }

    // The remote-config values fetched from the simulated service.
    void FetchRemoteConfig(std::map<std::string, std::string> values) {
        // The values and the scripted answer have to be in place before the service is created, so
        // that its fetch meets them. The answer comes two frames late, which makes the wait below
        // pass through the pending state.
        platform::sdk::SimulatedRemoteConfigSdk::Get().SetServerValues(std::move(values));
        platform::sdk::SimulatedRemoteConfigSdk::Get().Script(
            "FetchAsync", {platform::sdk::Outcome::Ok(), platform::sdk::Delivery::AfterFrames(2)});
        platform::SceneObject* o = engine->CreateObject("Remote Config");
        auto* service =
            o->AddComponent<Morvane::RemoteConfigSystem::RemoteConfigServices::BackendRemoteConfigService>();
        auto* manager = o->AddComponent<Morvane::RemoteConfigSystem::RemoteConfigManager>();
        // The manager gets its service before the next frame runs.
        manager->remoteConfigService = service;
        ASSERT_TRUE(RunUntil(
            [] {
                return Morvane::RemoteConfigSystem::RemoteConfigManager::FetchConfigStatus() ==
                       Morvane::RemoteConfigSystem::FetchConfigStatus::FetchSuccess;
            },
            10));
    }

    // The engine owns the objects behind these pointers, so they must not be deleted here. They
    // are null until StartScene and are of no use once the engine or their scene is gone.
    DataSystem::LevelManager* levelManager = nullptr;
    UI::UIController* ui = nullptr;
    ViewAnimInstant* failedScreen = nullptr;
    ViewAnimInstant* winScreen = nullptr;
    ViewAnimInstant* boxScreen = nullptr;
    ViewAnimInstant* rateScreen = nullptr;
    platform::SceneObject* playerObject = nullptr;
    CameraFollow* camera = nullptr;
    LevelController* controller = nullptr;
    std::uint64_t finishedSubscription = 0;
    // Holds results in the order they were raised; only FightTo empties it.
    std::vector<Finished> finished;
};

}  // namespace leveltest
