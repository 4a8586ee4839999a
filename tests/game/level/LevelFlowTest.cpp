// The level flow on the virtual clock, in the small game scene of
// LevelFlowFixture: the level loads and waits for the first touch; a won
// battle settles the reward and advances the level; a lost battle gives a
// tenth and stays; a run lost on the track offers a retry whose run counts as
// the second attempt; the attribution milestones; three keys open the lucky
// boxes; and the mends (tracks past the last authored one, an empty crowd at
// the track end, walkers that leave the crowd, a track end outside the run, a
// reload that retires the level it replaces).

#include "tests/game/level/LevelFlowFixture.h"

namespace leveltest {
namespace {

// rfind with start position 0 can match only at index 0, so the result is 0 exactly when the map's
// name begins with "Start Map 3"; whatever follows the number is accepted.
TEST_F(LevelFlowTest, TheSavedLevelLoadsAndWaitsForTheFirstTouch) {
    StartScene(3);
    EXPECT_EQ(controller->currentMap->name().rfind("Start Map 3", 0), 0u) << controller->currentMap->name();
    EXPECT_TRUE(controller->player.IsAlive());
    // Loading alone is not an attempt: the number rises when the run starts, so a run to the board
    // reads 1 in the next test.
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 0);
    EXPECT_FALSE(MergeInputOn());
}

// Plays two levels in a row in one scene, so what the first win leaves behind (saved level,
// attempt count, events) is what the second load starts from.
TEST_F(LevelFlowTest, AWonBattleSettlesTheRewardAdvancesTheLevelAndTheNextLevelLoads) {
    StartAnalytics();
    StartAds();
    StartScene(1);
    // Kept as text before the battle, so that the comparison at the end shows the flow itself left
    // the balance alone.
    const std::string coins = Coins();
    GrowCrowd(5);
    RunToTheBoard();
    EXPECT_EQ(FilledCells(), 5) << "every member found a cell";
    EXPECT_EQ(levelManager->GetCurrentAccumulateCharacterNumber(CharacterType::Melee), 0);
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 1);
    FightTo(true);
    // An assertion, not an expectation: with no result in the list, reading its first entry below
    // would be out of bounds.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].win);
    EXPECT_EQ(finished[0].level, 1);
    EXPECT_FLOAT_EQ(finished[0].reward, 300);
    EXPECT_EQ(winScreen->GetViewStatus(), PanelState::Opened);
    EXPECT_EQ(LevelDI::GetCurrentLevel(), 2);
    // The win moves the level to 2 and puts the attempt number back to 0, while the start count
    // below stays at 1. The two counters agree only as long as no level is won.
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 0);
    EXPECT_EQ(LevelDI::GetTimeStartLevel(), 1);
    EXPECT_EQ(DataSystem::MergeBoardData::MergeBoardDI::GetCellInfo(0), CellInfo(CharacterType::Melee, 9));
    EXPECT_EQ(Coins(), coins) << "the result screen credits the coins, not the flow";
    EXPECT_EQ(CountEvent("play_level"), 1);
    EXPECT_EQ(CountEvent("win_level"), 1);
    EXPECT_EQ(CountEvent("lose_level"), 0);

    // The result screen asks for the next level: the track of level 2.
    controller->StartNextLevel(false);
    WaitLoaded();
    Seconds(0.6f);  // the reload's end: the HUD back to tap-to-play
    EXPECT_EQ(controller->currentMap->name().rfind("Start Map 2", 0), 0u) << controller->currentMap->name();
    RunToTheBoard();
    FightTo(true);
    // Index 0 again: the 300 of the first battle must be gone from the list by now, replaced by
    // the 420 of level 2.
    EXPECT_FLOAT_EQ(finished.at(0).reward, 420);
    EXPECT_EQ(LevelDI::GetCurrentLevel(), 3);
}

TEST_F(LevelFlowTest, ALostBattleAtLevelTenGivesATenthAndDoesNotAdvance) {
    StartAnalytics();
    StartAds();
    StartScene(10);
    const std::string coins = Coins();
    RunToTheBoard();
    // One weak fighter against the level's formation: it falls, and the battle is lost.
    SetEveryCell(CellInfo::Empty());
    // The board was emptied first because the run has just seated the crowd on it; those members
    // would otherwise fight beside this one and could change the outcome.
    board()->SetCellInFo(0, CellInfo(CharacterType::Melee, 0));
    controller->StartFight();
    // The limit of 60 is in seconds of the virtual clock. If the battle has not ended by then the
    // test stops here, before it reads an entry that does not exist.
    ASSERT_TRUE(RunUntil([this] { return !finished.empty(); }, 60));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].win);
    EXPECT_EQ(finished[0].level, 10);
    EXPECT_FLOAT_EQ(finished[0].reward, 490);
    EXPECT_EQ(LevelDI::GetCurrentLevel(), 10);
    // A loss keeps the attempt number, where a win sets it back to 0, so the next start of level
    // 10 continues the count.
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 1);
    EXPECT_EQ(DataSystem::MergeBoardData::MergeBoardDI::GetCellInfo(0), CellInfo(CharacterType::Melee, 0))
        << "the fallen fighter is saved with the board";
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(CountEvent("lose_level"), 1);
    EXPECT_EQ(CountEvent("win_level"), 0);
    EXPECT_EQ(winScreen->GetViewStatus(), PanelState::Opened);
}

// Ten is a multiple of five, so its win fires both streams; fifteen fires only the five-level one.
// The last two fields of a case are the notifications expected from one win.
TEST_F(LevelFlowTest, AWonLevelTenEmitsBothMilestonesAndFifteenOnlyTheFiveLevelOne) {
    struct Case {
        int level;
        int level10;
        int five;
    };
    for (const Case c : {Case{10, 1, 1}, Case{15, 0, 1}}) {
        SCOPED_TRACE(c.level);
        int level10 = 0;
        int five = 0;
        // The streams are static and outlive an iteration, while the callbacks hold references to
        // counters local to it. Both subscriptions must therefore be disposed before the iteration
        // ends, or the second case's win would write to counters that no longer exist.
        auto a = Morvane::RxSystem::Subscribe(AnalyticsSystem::TundrelAttributionTracker::onLevel10Complete,
                                              [&level10] { ++level10; });
        auto b = Morvane::RxSystem::Subscribe(AnalyticsSystem::TundrelAttributionTracker::onComplete5Level,
                                              [&five] { ++five; });
        StartScene(c.level);
        RunToTheBoard();
        FightTo(true);
        EXPECT_EQ(level10, c.level10);
        EXPECT_EQ(five, c.five);
        EXPECT_EQ(LevelDI::GetCurrentLevel(), c.level + 1);
        a->Dispose();
        b->Dispose();
        // The framework runs SetUp before the body and TearDown after it. Calling them here in the
        // opposite order keeps the pairs balanced: the last iteration leaves a fresh game for the
        // framework's own TearDown.
        TearDown();  // a fresh game for the next case
        SetUp();
        // Emptied by hand so that a result of the previous case cannot be taken for one of the
        // next.
        finished.clear();
    }
}

TEST_F(LevelFlowTest, ARunLostOnTheTrackOffersARetryWhoseRunIsTheSecondAttempt) {
    StartAnalytics();
    StartAds();
    StartScene(1);
    const std::string coins = Coins();
    controller->StartLevel();
    Seconds(0.5f);
    // Put on the live board after the scene has loaded, so finding it in the saved data later
    // proves that the failed run wrote the board.
    board()->SetCellInFo(0, CellInfo(CharacterType::Range, 2));  // a character bought in an earlier level
    KillCrowd();
    // The state goes back at once, well before the failed screen opens. Anything that watches only
    // the state sees the run as over during those 3 s.
    EXPECT_EQ(controller->gameState, GameState::WaitInput);
    // The two waits bracket the delay: at 2.5 s the screen must still be closed, at 3.5 s it must
    // be open.
    Seconds(2.5f);
    EXPECT_NE(failedScreen->GetViewStatus(), PanelState::Opened) << "the screen waits 3 s";
    Seconds(1);
    EXPECT_EQ(failedScreen->GetViewStatus(), PanelState::Opened);
    EXPECT_EQ(CountEvent("lose_level"), 1);
    EXPECT_EQ(CountEvent("win_level"), 0);
    EXPECT_EQ(LevelDI::GetCurrentLevel(), 1);
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 1);
    EXPECT_EQ(DataSystem::MergeBoardData::MergeBoardDI::GetCellInfo(0), CellInfo(CharacterType::Range, 2))
        << "the board is saved at a failed run";
    // A run lost on the track counts as a lost level in the analytics, yet it reports no battle
    // result, because no battle took place.
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(Coins(), coins);

    // A bare pointer that the test only hands over for comparison and does not dereference: the
    // map it points to is replaced by the retry.
    const platform::SceneObject* firstMap = controller->currentMap.Lock();
    controller->RetryLevel();
    WaitLoaded(firstMap);
    Seconds(0.6f);
    controller->StartLevel();
    // The level was not won in between, so both counters go from 1 to 2: the attempt of this level
    // and the number of starts.
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 2);
    EXPECT_EQ(LevelDI::GetTimeStartLevel(), 2);
    EXPECT_EQ(CountEvent("play_level"), 2);
}

// The event and the failed run are decided separately: the crowd's death sends the event in
// WaitInput too, but only a death during the run leads to the failed screen.
TEST_F(LevelFlowTest, LoseLevelIsSentOnACrowdDeathInAnyState) {
    StartAnalytics();
    StartScene(1);
    KillCrowd();  // before the first touch
    EXPECT_EQ(CountEvent("lose_level"), 1);
    EXPECT_EQ(controller->gameState, GameState::WaitInput);
    // Longer than the 3 s delay of the failed screen, so a screen scheduled by mistake would have
    // opened by now.
    Seconds(4);
    EXPECT_NE(failedScreen->GetViewStatus(), PanelState::Opened) << "no failed run outside the run";
}

TEST_F(LevelFlowTest, ThreeSavedKeysOpenTheLuckyBoxesBeforeTheNextLevel) {
    StartScene(1);
    DataSystem::KeyCollectedDI::PlusKey(3);
    const platform::SceneObject* map = controller->currentMap.Lock();
    // With three keys saved, false stops at the boxes and the old map stays. In the win test above
    // the same call, made without adding keys, goes straight to the next level.
    controller->StartNextLevel(false);
    Seconds(1);
    EXPECT_EQ(boxScreen->GetViewStatus(), PanelState::Opened);
    EXPECT_EQ(controller->currentMap.Lock(), map) << "no reload yet";
    // True lets the call pass the boxes and reload. Nothing in the test spends the keys in
    // between, so it is the argument that makes the difference.
    controller->StartNextLevel(true);  // the boxes accepted
    WaitLoaded(map);
}

// Tracks are numbered from 1, so the wrap is ((level - 1) mod count) + 1. With 10 tracks, level 13
// plays track 3 and level 20 plays track 10; a plain level mod count would ask for track 0 at each
// multiple.
TEST_F(LevelFlowTest, ALevelPastTheLastAuthoredTrackPlaysTheAuthoredOnesInTurn) {
    const int count = LevelController::MapCount();
    ASSERT_GE(count, 10);
    StartScene(count + 3);
    EXPECT_EQ(controller->currentMap->name().rfind("Start Map 3", 0), 0u) << controller->currentMap->name();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Track of level " + std::to_string(count + 3) +
                                                           " is not authored, playing track 3"));
    EXPECT_EQ(LevelController::MapPath(2 * count), "Prefab/Maps/Start Map " + std::to_string(count));
    // The last authored level itself does not wrap: it keeps its own track.
    EXPECT_EQ(LevelController::MapPath(count), "Prefab/Maps/Start Map " + std::to_string(count));
}

// The merge normally waits for the walkers to reach their cells. With nobody walking there is no
// arrival to trigger it, so the track end has to start it directly; the test runs no frame of its
// own between the two.
TEST_F(LevelFlowTest, ATrackEndWithAnEmptyCrowdStartsTheMergeAtOnce) {
    StartScene(1);
    KillCrowd();  // before the touch: the run starts with nobody left
    controller->StartLevel();
    TrackEnd();
    EXPECT_EQ(controller->gameState, GameState::Merge);
    EXPECT_TRUE(MergeInputOn()) << "the merge phase starts in the same frame";
}

TEST_F(LevelFlowTest, TheMergeWaitsForEveryWalkerAndNotForTheLastOneThatLeftTheCrowd) {
    StartScene(1);
    GrowCrowd(4);
    controller->StartLevel();
    Seconds(0.2f);
    // A copy, taken before the track end: the crowd's own list may change once its members leave,
    // and the test still needs to know which one was last.
    const auto walkers = crowd()->listCharacter;
    TrackEnd();
    // The last walker leaves the crowd on its way (a trap, a pool taking it back).
    crowd()->DestroyOneParticularCharacter(walkers.back().Lock(), false);
    // If the merge hung on the last walker alone, its removal would switch the input on in this
    // frame, with three others still on their way.
    engine->RunFrame();
    EXPECT_FALSE(MergeInputOn()) << "the others are still walking";
    ASSERT_TRUE(RunUntil([this] { return MergeInputOn(); }, 3));
    // Four in the crowd less the one removed: its cell stays empty and the merge starts without
    // it.
    EXPECT_EQ(FilledCells(), 3);
}

TEST_F(LevelFlowTest, ATrackEndOutsideTheRunIsIgnored) {
    StartScene(1);
    TrackEnd();  // before the first touch
    engine->RunFrame();
    EXPECT_EQ(controller->gameState, GameState::WaitInput);
    EXPECT_FALSE(MergeInputOn());
    EXPECT_EQ(FilledCells(), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "The track end is ignored: the level is in state WaitInput, not Run"));
}

// Each case reloads while the old level has something pending: the delay before the failed screen,
// an ad on the screen, or the delay after a battle. The new level has the same number, 1, so a
// late step of the old one cannot be recognised by comparing level numbers.
TEST_F(LevelFlowTest, AReloadRetiresTheLevelItReplaces) {
    enum class When { FailedRunWaiting, FailedRunInterstitialShowing, LevelEndWaiting };
    for (When when : {When::FailedRunWaiting, When::FailedRunInterstitialShowing, When::LevelEndWaiting}) {
        SCOPED_TRACE(static_cast<int>(when));
        StartAds();
        if (when == When::FailedRunInterstitialShowing) {
            // In this mode the ad stays up until the test presses one of its buttons, which lets
            // the reload happen underneath it.
            network->showMode = Morvane::AdsSystem::FakeAds::FakeAdsShowMode::Normal;
            Seconds(2);  // the facade's first load
        }
        StartScene(1);
        if (when == When::LevelEndWaiting) {
            RunToTheBoard();
            SetEveryCell(CellInfo(CharacterType::Melee, 9));
            controller->StartFight();
            // The state returns to WaitInput when the battle ends, before its result is reported.
            // The retry below falls into that gap, which is why no result may arrive later.
            ASSERT_TRUE(RunUntil([this] { return controller->gameState == GameState::WaitInput; }, 60));
        } else {
            controller->StartLevel();
            KillCrowd();
            if (when == When::FailedRunInterstitialShowing) {
                // 3.5 s is past the 3 s delay, so the ad is up; the 1 s of the other case stays
                // inside the delay, with the screen still pending.
                Seconds(3.5f);
                ASSERT_TRUE(Morvane::AdsSystem::AdsManager::IsShowingAnyFullScreenAds());
            } else {
                Seconds(1);
            }
        }
        // A retry while the old level still waits: the same level number again.
        const platform::SceneObject* oldMap = controller->currentMap.Lock();
        controller->RetryLevel();
        WaitLoaded(oldMap);
        if (when == When::FailedRunInterstitialShowing) {
            auto* view = engine->FindObjectOfType<Morvane::AdsSystem::FakeAds::FakeAdsFullScreenUI>();
            ASSERT_NE(view, nullptr);
            // Pressed only after the new map has loaded: the old level's code that waits for the
            // ad resumes now, with the new level already in place, and must do nothing.
            view->buttonSkip.Lock()->onClick.Invoke();  // the old level's ad ends now
        }
        // Long enough for the 3 s delays of the old level to run out, even when counted from the
        // end of the ad.
        Seconds(6);
        EXPECT_EQ(controller->gameState, GameState::WaitInput) << "the new level waits for its touch";
        EXPECT_NE(failedScreen->GetViewStatus(), PanelState::Opened);
        EXPECT_NE(winScreen->GetViewStatus(), PanelState::Opened);
        EXPECT_TRUE(finished.empty());
        EXPECT_EQ(LevelDI::GetCurrentLevel(), 1);
        TearDown();  // a fresh game for the next case
        SetUp();
        finished.clear();
    }
}

// The bound covers an ad that does not answer, not one that is being watched: time with the ad on
// the screen must not count towards it.
TEST_F(LevelFlowTest, AnInterstitialWatchedLongerThanTheAdWaitsBoundIsWaitedFor) {
    StartAds();
    network->showMode = Morvane::AdsSystem::FakeAds::FakeAdsShowMode::Normal;
    Seconds(2);  // the facade's first load
    StartScene(1);
    RunToTheBoard();
    SetEveryCell(CellInfo(CharacterType::Melee, 9));
    controller->StartFight();
    ASSERT_TRUE(RunUntil([] { return Morvane::AdsSystem::AdsManager::IsShowingAnyFullScreenAds(); }, 60));
    // Three times the bound, so even a wait that checked it late would have given up and logged
    // the warning.
    Seconds(3 * AdShowWait::maxSecondsWithoutAdShowing);  // the player watches the "finish_level" ad
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning,
                              "The ad show for the interstitial finish_level has not answered after 10 s: it "
                              "counts as refused"));
    auto* view = engine->FindObjectOfType<Morvane::AdsSystem::FakeAds::FakeAdsFullScreenUI>();
    ASSERT_NE(view, nullptr);
    view->buttonSkip.Lock()->onClick.Invoke();
    // The 3 s start when the ad closes, not when the battle ends: at 2.5 s there is still no
    // result, at 3.5 s there is exactly one.
    Seconds(2.5f);
    EXPECT_TRUE(finished.empty()) << "3 s after the ad";
    Seconds(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].win);
}

TEST_F(LevelFlowTest, WithSeveralInterstitialsPerLevelTheMergeWaitsForTheFinishRunAd) {
    // Fetched before the ads and the scene start, so the setting is already in force when the
    // level flow reads it.
    FetchRemoteConfig({{"enable_multiple_inters", "true"}});
    StartAds();
    network->showMode = Morvane::AdsSystem::FakeAds::FakeAdsShowMode::Normal;
    Seconds(2);  // the facade's first load
    StartScene(1);
    GrowCrowd(3);
    controller->StartLevel();
    Seconds(0.5f);
    TrackEnd();
    ASSERT_TRUE(RunUntil([] { return Morvane::AdsSystem::AdsManager::IsShowingAnyFullScreenAds(); }, 5));
    // The order is walkers seated, then the ad, then the merge. The cells are full while the input
    // is still off.
    EXPECT_EQ(FilledCells(), 3) << "the walkers are on the board before the ad";
    Seconds(1);
    EXPECT_FALSE(MergeInputOn());
    auto* view = engine->FindObjectOfType<Morvane::AdsSystem::FakeAds::FakeAdsFullScreenUI>();
    ASSERT_NE(view, nullptr);
    // The failing button is the stricter choice: a flow that waited for a successful ad would
    // leave the player on a board that takes no input.
    view->buttonFail.Lock()->onClick.Invoke();  // whatever the result, the merge is served
    ASSERT_TRUE(RunUntil([this] { return MergeInputOn(); }, 1));
    EXPECT_EQ(controller->gameState, GameState::Merge);
}

TEST_F(LevelFlowTest, TheRatePopupOpensAtTheWaitInputOfTheConfiguredLevel) {
    StartScene(4);  // "level_ask_rate" is 4 by default
    EXPECT_EQ(rateScreen->GetViewStatus(), PanelState::Opened);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "show rate poup"));
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// Loads the real scene by name instead of building the fixture's small one, so the objects are
// reached through their singletons, not the fixture's pointers.
TEST_F(LevelFlowTest, TheGameScenePlaysALevelFromTheFirstTouchToTheBoard) {
    ASSERT_TRUE(engine->LoadScene("SandBox"));
    LevelController* level = nullptr;
    ASSERT_TRUE(RunUntil(
        [&level] {
            // Fetched anew on each try, since the instance appears only once the scene has loaded;
            // the three conditions together make sure that controller, map and board all exist.
            level = LevelController::Instance();
            return level && level->currentMap.IsAlive() && BattleBoardManager::Instance();
        },
        2));
    Seconds(0.5f);
    EXPECT_EQ(level->gameState, GameState::WaitInput);
    EXPECT_NE(DataSystem::LevelManager::Instance(), nullptr);
    ASSERT_TRUE(level->player.IsAlive());
    auto* follower = level->player->GetComponent<platform::SplineFollower>();
    ASSERT_NE(follower->spline(), nullptr);
    // The spline the player follows must belong to the track that was loaded, not merely exist
    // somewhere in the scene.
    EXPECT_TRUE(follower->spline()->transform()->IsChildOf(level->currentMap->transform()));
    level->StartLevel();
    // Copied by value after the start; a reference would move along with the player and the
    // distance would stay 0.
    const platform::Vector3 start = level->player->transform()->position();
    Seconds(1);
    EXPECT_GT(glm::distance(level->player->transform()->position(), start), 5.0f) << "the crowd runs";
    TrackEnd();
    ASSERT_TRUE(RunUntil(
        [] { return MergeController::Instance() && MergeController::Instance()->enableCheckMergeInput; }, 5));
    EXPECT_EQ(level->gameState, GameState::Merge);
}

}  // namespace
}  // namespace leveltest
