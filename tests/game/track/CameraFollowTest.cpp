// The camera: placed behind the player at start, following it in fixed
// steps with two smoothings, turned to the board (and held there until it is
// told to follow again), raised by a height change through the level
// controller, and put back behind the player on reset.

#include <gtest/gtest.h>

#include "game/level/LevelController.h"
#include "game/track/CameraFollow.h"
#include "platform/core/Time.h"
#include "tests/game/TrackFixture.h"

namespace {

using gametest::ExpectNear;
using platform::Vector3;

class CameraFollowTest : public gametest::TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        player = engine->CreateObject("Player")->transform();
        camera = engine->CreateObject("Camera")->AddComponent<CameraFollow>();
        camera->player = player;
        camera->offsetPlayer = {0, 5, -8};
        camera->angleOffsetPlayer = {20, 0, 0};
        camera->followSpeed = 5;
        camera->offsetBattleBoard = {0, 20, -10};
        camera->angleOffsetBattleBoard = {50, 0, 0};
        camera->lookAtBoardDuration = 1;
        level->cameraController = camera;
        engine->RunFrame();  // Start
    }
    // Runs exactly one fixed step.
    void Step() { engine->RunFrame(platform::Time::fixedDeltaTime()); }
    platform::Transform* player = nullptr;
    CameraFollow* camera = nullptr;
};

TEST_F(CameraFollowTest, StartsBehindThePlayerAndFollowsItInFixedStepsWithTwoSmoothings) {
    ExpectNear(camera->transform()->position(), {0, 5, -8});
    EXPECT_EQ(camera->originalOffset, platform::Vector2(0, 5));
    // The player turns right and moves on: the target is behind it in its own frame.
    player->set_position({0, 0, 10});
    player->set_rotation(platform::Math::Euler({0, 90, 0}));
    const Vector3 target = Vector3(0, 0, 10) + player->rotation() * Vector3(0, 5, -8);
    const Vector3 before = camera->transform()->position();
    Step();
    const float a = 5 * platform::Time::fixedDeltaTime(), b = 3 * platform::Time::fixedDeltaTime();
    const Vector3 p = before + (target - before) * a;
    ExpectNear(camera->transform()->position(), before + (p - before) * b, 1e-3f);
    const Vector3 e = camera->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 20, 1e-2);
    EXPECT_NEAR(e.y, 90, 1e-2);
    for (int i = 0; i < 2500; ++i) Step();  // 0.6% of the way per step
    ExpectNear(camera->transform()->position(), target, 1e-2f);
}

TEST_F(CameraFollowTest, TheBoardViewHoldsTheCameraUntilItIsToldToFollowAgain) {
    platform::Transform* board = engine->CreateObject("Board")->transform();
    board->set_position({0, 0, 100});
    camera->LookAtBattleBoard(board);
    EXPECT_TRUE(camera->notMovingWithPlayer);
    engine->AdvanceSeconds(1.2f);
    ExpectNear(camera->transform()->position(), {0, 20, 90}, 1e-3f);
    EXPECT_NEAR(camera->transform()->eulerAngles().x, 50, 1e-2);
    // The fixed-step follow does nothing meanwhile.
    player->set_position({0, 0, 40});
    for (int i = 0; i < 30; ++i) Step();
    ExpectNear(camera->transform()->position(), {0, 20, 90}, 1e-3f);
    camera->SetMoveWithPlayer();
    EXPECT_FALSE(camera->notMovingWithPlayer);
    for (int i = 0; i < 2500; ++i) Step();  // 0.6% of the way per step
    ExpectNear(camera->transform()->position(), {0, 5, 32}, 1e-2f);
}

TEST_F(CameraFollowTest, AHeightChangeRaisesOrLowersTheOffsetAndTheResetPutsItBack) {
    LevelSystem::LevelController::Instance()->ChangeHeightCamera(3, 99, 0.5f);
    engine->AdvanceSeconds(0.6f);
    EXPECT_NEAR(camera->offsetPlayer.y, 8, 1e-4);
    camera->DoJump(-2, 0, 0.5f);  // from where the jump begins
    engine->AdvanceSeconds(0.6f);
    EXPECT_NEAR(camera->offsetPlayer.y, 6, 1e-4);
    for (int i = 0; i < 2500; ++i) Step();  // 0.6% of the way per step
    ExpectNear(camera->transform()->position(), {0, 6, -8}, 1e-2f);

    platform::Transform* board = engine->CreateObject("Board")->transform();
    camera->LookAtBattleBoard(board);
    engine->AdvanceSeconds(1.2f);
    player->set_position({0, 0, 50});
    camera->ResetPosition();
    EXPECT_NEAR(camera->offsetPlayer.y, 5, 1e-4);
    EXPECT_FALSE(camera->notMovingWithPlayer);
    ExpectNear(camera->transform()->position(), {0, 5, 42}, 1e-3f);
    ExpectNear(camera->cameraSmooth, {0, 5, 42}, 1e-3f);
}

}  // namespace
