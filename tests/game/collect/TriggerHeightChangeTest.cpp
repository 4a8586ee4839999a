// The height change: every free member that touches it jumps to the new
// height; only the first touch moves the camera; the count label hides and
// comes back raised by the height when the first jump lands.

#include <gtest/gtest.h>

#include <algorithm>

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

TEST_F(TriggerHeightChangeTest, AStepDownJumpsWithTheMembersHeightAddedToThePower) {
    MakePlayer(1);
    // Flat triggers at the road's height: a jumping member leaves them upwards at once.
    platform::SceneObject* upObject = TriggerBox("Step Up", 2, 12);
    upObject->GetComponent<platform::BoxCollider>()->size = {12, 0.3f, 0.4f};
    upObject->GetComponent<platform::BoxCollider>()->center = {0, 0.15f, 0};
    auto* up = upObject->AddComponent<TriggerHeightChange>();
    up->heightOffset = 1;
    up->durationToReachThatHeight = 0.6f;
    up->jumpPower = 2;
    platform::SceneObject* downObject = TriggerBox("Step Down", 12, 12);
    downObject->transform()->set_position({0, 1, 12});
    downObject->GetComponent<platform::BoxCollider>()->size = {12, 0.3f, 0.4f};
    downObject->GetComponent<platform::BoxCollider>()->center = {0, 0.15f, 0};
    auto* down = downObject->AddComponent<TriggerHeightChange>();
    down->heightOffset = -1;
    down->durationToReachThatHeight = 0.6f;
    down->jumpPower = 2;
    CharacterSystem::Character* member = crowd->listCharacter[0].Lock();
    // Up: power 2 over a line from 0 to 1; down from 1: power 1 + 2 = 3 over a line from 1 to 0.
    float peakUp = 0, peakDown = 0;
    for (int i = 0; i < 200; ++i) {
        Run(1.0f / 60);
        const float y = member->transform()->localPosition().y;
        (member->transform()->position().z < 9 ? peakUp : peakDown) =
            std::max(member->transform()->position().z < 9 ? peakUp : peakDown, y);
    }
    EXPECT_NEAR(peakUp, 0.5f + 2, 0.1f);
    EXPECT_NEAR(peakDown, 0.5f + 3, 0.1f);
    EXPECT_LT(member->actualY, 1);  // stepped down
}

}  // namespace
}  // namespace CollectSystem
