// The player controller: a level's load (path, restart), the end of the
// track's last module reported once with the saved level, other ends
// ignored, the crowd's death reported in every state, the count label.

#include <gtest/gtest.h>

#include "game/campaign/GlobalStream.h"
#include "game/campaign/LevelDI.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/TrackFixture.h"

namespace {

using gametest::ExpectNear;

class PlayerControllerTest : public gametest::TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        track = MakeTrack({10, 10});
        player = MakePlayer(4, 20);
        LoadOnto(player, track);
        completed = Morvane::RxSystem::Subscribe(DataSystem::GlobalStream::Player::onCharacterRoadCompleted(),
                                                 [this](int level) { levels.push_back(level); });
        dead = Morvane::RxSystem::Subscribe(DataSystem::GlobalStream::Player::onPlayerDead(),
                                            [this] { ++deaths; });
    }
    void TearDown() override {
        completed->Dispose();  // the streams outlive the test
        dead->Dispose();
        TrackFixture::TearDown();
    }
    ModuleSystem::ModuleConnector* track = nullptr;
    PlayerController* player = nullptr;
    std::vector<int> levels;
    int deaths = 0;
    Morvane::RxSystem::DisposablePtr completed, dead;
};

TEST_F(PlayerControllerTest, TheEndOfTheLastModuleIsReportedOnceWithTheSavedLevel) {
    DataSystem::LevelDI::SetCurrentLevel(7);
    level->gameState = LevelSystem::GameState::Run;
    player->SetFollowing(true);
    engine->AdvanceSeconds(3);  // 20 units at 20 a second, then standing at the end
    EXPECT_EQ(levels, std::vector<int>{7});
    EXPECT_FALSE(steering->enableSwipeMove);
    EXPECT_EQ(follower->spline(), track->GetEndSpline());
    // A restart runs the road again and reports it again, once.
    player->RestartRoad();
    EXPECT_TRUE(steering->enableSwipeMove);
    EXPECT_EQ(follower->spline(), track->GetEndSpline());  // the path is the level flow's to set
    player->SetPath(track->GetStartSpline());
    player->RestartRoad();
    player->SetFollowing(true);
    engine->AdvanceSeconds(3);
    EXPECT_EQ(levels, (std::vector<int>{7, 7}));
}

TEST_F(PlayerControllerTest, TheEndOfAnyOtherSplineDoesNotEndTheRun) {
    platform::LogCapture log;
    // A branch of the track, and a loose spline outside any track.
    platform::SceneObject* branchObject = engine->CreateObject("Branch");
    branchObject->transform()->SetParent(track->transform(), false);
    platform::SplineComputer* branch = MakeSpline(branchObject, 2, 2);
    platform::SplineComputer* loose = MakeSpline(engine->CreateObject("Loose"), 2, 2);
    for (platform::SplineComputer* s : {branch, loose}) {
        player->SetPath(s);
        follower->SetPercent(0);
        player->SetFollowing(true);
        engine->AdvanceSeconds(0.5f);
        EXPECT_EQ(follower->GetPercent(), 1);
    }
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(steering->enableSwipeMove);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "PlayerController: the end of a path outside any track is ignored"));
}

TEST_F(PlayerControllerTest, TheCrowdReachingZeroReportsThePlayerDeadInEveryState) {
    for (auto state : {LevelSystem::GameState::WaitInput, LevelSystem::GameState::Run,
                       LevelSystem::GameState::Merge, LevelSystem::GameState::Fight}) {
        level->gameState = state;
        player->RestartRoad();
        ASSERT_EQ(crowd->CharacterNumber(), 4);
        crowd->DestroyCharacters(3, false);
        EXPECT_EQ(text->text(), "1");
        crowd->DestroyCharacters(1, false);
        EXPECT_EQ(text->text(), "0");
    }
    EXPECT_EQ(deaths, 4);
}

TEST_F(PlayerControllerTest, TheCountLabelHidesAndIsRaisedFromGroundHeight) {
    platform::Transform* t = label->transform();
    EXPECT_NEAR(t->position().y, 0, 1e-4);  // the restart put it at ground height
    player->SetOffsetUI(2);
    EXPECT_NEAR(t->position().y, 2, 1e-4);
    player->SetEnableUI(false);
    EXPECT_FALSE(label->gameObject()->activeFlag());
    player->SetEnableUI(true);
    player->ResetOffsetUI();
    EXPECT_TRUE(label->gameObject()->activeFlag());
    EXPECT_NEAR(t->position().y, 0, 1e-4);
}

TEST_F(PlayerControllerTest, RestartingTheRoadBringsAFreshCrowdBackToTheStartStandingStill) {
    follower->offsetModifier.keys.front().offset = {3, 0};
    follower->SetPercent(0.5);
    crowd->DestroyCharacters(2, false);
    player->RestartRoad();
    EXPECT_EQ(crowd->CharacterNumber(), 4);
    EXPECT_EQ(follower->GetPercent(), 0);
    EXPECT_EQ(follower->offsetModifier.keys.front().offset, platform::Vector2(0, 0));
    ExpectNear(player->transform()->position(), track->listModule[0]->startNodePosition());
}

}  // namespace
