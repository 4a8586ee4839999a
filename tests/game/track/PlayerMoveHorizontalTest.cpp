// Steering: scripted touches fed to the engine's input move the crowd
// sideways within its band and turn the members; the smoothing decays when
// the touch stops; only the run steers; and the band's clamp, with the lower
// bound tested first, pinned for a crowd wider than the band.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Time.h"
#include "tests/game/TrackFixture.h"

namespace PlayerSystem {
namespace {

class PlayerMoveHorizontalTest : public gametest::TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        track = MakeTrack({40});
        player = MakePlayer(1, 10, 4);
        LoadOnto(player, track);
        level->gameState = LevelSystem::GameState::Run;
    }
    float Offset() const { return follower->offsetModifier.keys.front().offset.x; }
    ModuleSystem::ModuleConnector* track = nullptr;
    PlayerController* player = nullptr;
};

TEST(PlayerMoveHorizontalClampTest, TheLowerBoundIsTestedFirstEvenWhenTheBandIsInverted) {
    struct Case {
        float x, lower, upper, expected;
    };
    const Case cases[] = {
        {0, -4, 4, 0},  {-5, -4, 4, -4}, {5, -4, 4, 4},  // an ordinary band
        {-3, 2, -2, 2}, {0, 2, -2, 2},                   // inverted: below the lower bound
        {2, 2, -2, -2}, {5, 2, -2, -2},                  // inverted: anything else gives the upper bound
        {2, 2, 2, 2},                                    // a band of one point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " in [" << c.lower << ", " << c.upper << "]");
        EXPECT_EQ(PlayerMoveHorizontal::ClampOffset(c.x, c.lower, c.upper), c.expected);
    }
}

TEST_F(PlayerMoveHorizontalTest, ADragToTheRightMovesTheCrowdToItsBandAndTurnsTheMembers) {
    Touch(true, {500, 900});
    float last = Offset();
    for (int frame = 1; frame <= 10; ++frame) {
        Touch(true, {500.0f + 20.0f * static_cast<float>(frame), 900});
        EXPECT_GE(Offset(), last);
        last = Offset();
    }
    EXPECT_GT(Offset(), 0.5f);
    // Members face the sideways motion.
    const float yaw = crowd->listCharacter[0]->transform()->localEulerAngles().y;
    EXPECT_GT(yaw, 1);
    EXPECT_LT(yaw, 90);
    // A long drag ends at the band: the member (at the path) stays 4 right of it.
    for (int frame = 11; frame <= 120; ++frame)
        Touch(true, {500.0f + 20.0f * static_cast<float>(frame), 900});
    EXPECT_FLOAT_EQ(Offset(), 4);
}

TEST_F(PlayerMoveHorizontalTest, WithoutATouchTheSmoothedMovementDecaysAtFifteenASecond) {
    Touch(true, {500, 900});
    Touch(true, {560, 900});
    const float smooth = steering->swipeDeltaSmooth.x;
    EXPECT_NEAR(smooth, 60 * 0.25f, 1e-3);  // Clamp01(1/60 x 15) of the way
    Touch(false, {560, 900});
    EXPECT_NEAR(steering->swipeDeltaSmooth.x, smooth * 0.75f, 1e-3);
    for (int i = 0; i < 120; ++i) Touch(false, {560, 900});
    EXPECT_LT(std::abs(steering->swipeDeltaSmooth.x), 1e-3);
    const float settled = Offset();
    for (int i = 0; i < 10; ++i) Touch(false, {560, 900});
    EXPECT_NEAR(Offset(), settled, 1e-4);
}

TEST_F(PlayerMoveHorizontalTest, OnlyTheRunWithSwipingOnSteers) {
    for (auto state : {LevelSystem::GameState::WaitInput, LevelSystem::GameState::Merge}) {
        level->gameState = state;
        Touch(true, {500, 900});
        for (int frame = 1; frame <= 20; ++frame)
            Touch(true, {500.0f + 20.0f * static_cast<float>(frame), 900});
        Touch(false);
        EXPECT_EQ(Offset(), 0);
    }
    level->gameState = LevelSystem::GameState::Run;
    steering->enableSwipeMove = false;
    Touch(true, {500, 900});
    for (int frame = 1; frame <= 20; ++frame) Touch(true, {500.0f + 20.0f * static_cast<float>(frame), 900});
    EXPECT_EQ(Offset(), 0);
}

TEST_F(PlayerMoveHorizontalTest, ACrowdWiderThanTheBandFlipsBetweenTheBoundsEachStep) {
    // Band 4 each side; members at local x -6 and +6: lower bound -4 + 6 = 2,
    // upper 4 - 6 = -2. Below 2 gives 2; from 2 on gives -2: the offset flips.
    platform::Transform* at = crowd->transform();
    crowd->AddCharacterAtPosition(at->TransformPoint({-6, 0, 0}), CharacterSystem::CharacterType::Melee, 0);
    crowd->AddCharacterAtPosition(at->TransformPoint({6, 0, 0}), CharacterSystem::CharacterType::Melee, 0);
    ASSERT_NEAR(crowd->GetFurthestCharacterOffsetXLeft(), -6, 1e-4);
    ASSERT_NEAR(crowd->GetFurthestCharacterOffsetXRight(), 6, 1e-4);
    std::vector<float> seen;
    for (int step = 0; step < 6; ++step) {
        engine->RunFrame(platform::Time::fixedDeltaTime());
        seen.push_back(Offset());
    }
    int low = 0, high = 0;
    for (float x : seen) {
        low += std::abs(x - 2) < 1e-3f;
        high += std::abs(x + 2) < 1e-3f;
    }
    EXPECT_EQ(low + high, 6);
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
    // Removing the outermost members widens the band again.
    crowd->DestroyOneParticularCharacter(crowd->listCharacter[2].Lock(), false);
    crowd->DestroyOneParticularCharacter(crowd->listCharacter[1].Lock(), false);
    Touch(true, {500, 900});
    for (int frame = 1; frame <= 120; ++frame) Touch(true, {500.0f + 20.0f * static_cast<float>(frame), 900});
    EXPECT_FLOAT_EQ(Offset(), 4);
}

}  // namespace
}  // namespace PlayerSystem
