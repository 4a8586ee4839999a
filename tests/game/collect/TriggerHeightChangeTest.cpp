// The height change: every free member that touches it jumps to the new
// height; only the first touch moves the camera; the count label hides and
// comes back raised by the height when the first jump lands.

#include <gtest/gtest.h>

#include "game/collect/TriggerHeightChange.h"
#include "game/track/CameraFollow.h"
#include "tests/game/RoadObjectFixture.h"

namespace CollectSystem {
namespace {

class TriggerHeightChangeTest : public gametest::RoadObjectFixture {};

TEST_F(TriggerHeightChangeTest, MembersRiseTheCameraOnceAndTheLabelComesBackRaised) {
    PlayerController* player = MakePlayer(3);
    player->ResetOffsetUI();
    auto* camera = engine->CreateObject("Camera")->AddComponent<CameraFollow>();
    camera->player = playerObject()->transform();
    camera->offsetPlayer = {0, 5, -8};
    level->cameraController = camera;
    auto* step = TriggerBox("Step Up", 2, 12)->AddComponent<TriggerHeightChange>();
    step->heightOffset = 2;
    step->durationToReachThatHeight = 0.5f;
    bool labelHidden = false;
    for (int i = 0; i < 45; ++i) {
        Run(1.0f / 60);
        labelHidden = labelHidden || !label->gameObject()->activeFlag();
    }
    EXPECT_TRUE(labelHidden);
    EXPECT_TRUE(step->isActivated);
    Run(0.5f);
    EXPECT_TRUE(step->isJumpCompletedOnce);
    for (const auto& r : crowd->listCharacter) {
        EXPECT_NEAR(r->transform()->localPosition().y, 2, 1e-3);
        EXPECT_FLOAT_EQ(r->actualY, 2);
        EXPECT_FALSE(r->isJumping);
    }
    EXPECT_TRUE(label->gameObject()->activeFlag());
    EXPECT_NEAR(label->transform()->position().y, 2, 1e-3);
    EXPECT_NEAR(camera->offsetPlayer.y, 7, 1e-3);  // raised once, not once per member

    // Later touches of the same object move only the members.
    player->RestartRoad();
    playerObject()->transform()->set_position({0, 0, 0});
    Run(1.5f);
    EXPECT_NEAR(camera->offsetPlayer.y, 7, 1e-3);
    for (const auto& r : crowd->listCharacter) EXPECT_NEAR(r->transform()->localPosition().y, 2, 1e-3);
}

}  // namespace
}  // namespace CollectSystem
