// The jump pad: each free member that touches it jumps in place in the
// crowd's space, keeps running with the crowd, and lands where it was; a
// member taken by an enemy or falling does not jump.

#include <gtest/gtest.h>

#include "game/collect/JumpBooster.h"
#include "tests/game/RoadObjectFixture.h"

namespace CollectSystem {
namespace {

class JumpBoosterTest : public gametest::RoadObjectFixture {};

TEST_F(JumpBoosterTest, FreeMembersJumpInPlaceAndLandRunning) {
    MakePlayer(1);
    auto* pad = TriggerBox("Pad", 2)->AddComponent<JumpBooster>();
    pad->jumpHeight = 3;
    pad->jumpDuration = 1;
    CharacterSystem::Character* member = crowd->listCharacter[0].Lock();
    float highest = 0;
    bool jumped = false;
    for (int i = 0; i < 60; ++i) {
        Run(1.0f / 60);
        highest = std::max(highest, member->transform()->localPosition().y);
        jumped = jumped || member->isJumping;
    }
    EXPECT_TRUE(jumped);
    EXPECT_GT(highest, 2.5f);
    Run(0.6f);
    EXPECT_FALSE(member->isJumping);
    EXPECT_NEAR(member->transform()->localPosition().y, 0, 1e-4);
    EXPECT_NEAR(member->transform()->localPosition().z, 0, 1e-4);  // in place, moving with the crowd
    EXPECT_GT(member->transform()->position().z, 8);
}

TEST_F(JumpBoosterTest, AMemberTakenOutOfTheCrowdDoesNotJump) {
    MakePlayer(1);
    auto* pad = TriggerBox("Pad", 2)->AddComponent<JumpBooster>();
    pad->jumpHeight = 3;
    pad->jumpDuration = 1;
    CharacterSystem::Character* member = crowd->listCharacter[0].Lock();
    member->isHavingEnemy = true;
    Run(1);
    EXPECT_FALSE(member->isJumping);
    EXPECT_EQ(member->transform()->localPosition().y, 0);
}

}  // namespace
}  // namespace CollectSystem
