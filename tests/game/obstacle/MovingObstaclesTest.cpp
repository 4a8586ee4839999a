// The self-moving obstacles on the virtual clock: the pendulums take turns
// (first to the negative angle, second to the positive), the hammers slam in
// turn, the mover goes between its two ends, the gun's bullet restarts, the
// spikes go in and out, and the neutral spawner's weighted draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/obstacle/DoublePendulum.h"
#include "game/obstacle/DoubleSlamHammer.h"
#include "game/obstacle/ImmobileSphere.h"
#include "game/obstacle/MoveLeftRight.h"
#include "game/obstacle/MoveUpDown.h"
#include "game/obstacle/NeutralCharacterSpawner.h"
#include "game/obstacle/ObstacleGun.h"
#include "game/obstacle/SelfRotate.h"
#include "game/obstacle/SelfSwing.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"

namespace ObstacleBehaviourSystem {
namespace {

using platform::Transform;

// Builds small scenes in code, steps the engine by hand and reads the transforms back. A test adds
// the component to a host object, gives it bare parts from Part and sets its public fields before
// the first frame, which starts it. Where the path matters the extremes over many frames are
// gathered; where the timing matters single moments are checked. gtest makes a new fixture for
// each test, so each has its own engine, while the clock limit and the random seed are static and
// are set again in SetUp.
class MovingObstaclesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Raises the limit on one frame's delta time, so that a long step is not cut short and the
        // expected moments hold.
        platform::Time::set_maxDeltaTime(10);
        // A fixed seed makes the spawner's draws, and so its counted share, repeat from run to
        // run.
        platform::Random::InitState(11);
    }
    Transform* Part(const char* name) { return engine.CreateObject(name)->transform(); }
    // Euler angles are read back as 0 to 360, so a swing to -60 appears as 300. Angles above 180
    // are moved down by a full turn (300 - 360 = -60), which lets the tests compare signs and take
    // minima.
    static float SignedZ(const Transform* t) {
        float z = t->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    platform::Engine engine;
};

TEST_F(MovingObstaclesTest, PendulumsTakeTurnsFirstNegativeThenPositive) {
    auto* pair = engine.CreateObject("Pendulums")->AddComponent<DoublePendulum>();
    Transform* first = Part("First");
    Transform* second = Part("Second");
    pair->pendulums = {first, second};
    pair->swingDuration = 1;
    pair->pendulumUpZAngle = 60;
    float firstMin = 0, firstMax = 0, secondMin = 0, secondMax = 0;
    bool overlap = false;
    // 480 frames of 1/60 s make eight seconds, enough for several turns with one-second swings.
    for (int i = 0; i < 60 * 8; ++i) {
        engine.RunFrame(1.0f / 60);
        const float a = SignedZ(first), b = SignedZ(second);
        firstMin = std::min(firstMin, a);
        firstMax = std::max(firstMax, a);
        secondMin = std::min(secondMin, b);
        secondMax = std::max(secondMax, b);
        // One degree of slack keeps the moment of handover, when both hang almost straight, from
        // counting as an overlap.
        overlap = overlap || (std::abs(a) > 1 && std::abs(b) > 1);
    }
    // The frames sample the swing and may miss its exact peak, hence the one-degree tolerance. The
    // extremes start at 0, so a maximum still near 0 shows that the first pendulum never crossed
    // to the positive side.
    EXPECT_NEAR(firstMin, -60, 1);
    EXPECT_NEAR(firstMax, 0, 1e-2);
    EXPECT_NEAR(secondMax, 60, 1);
    EXPECT_NEAR(secondMin, 0, 1e-2);
    EXPECT_FALSE(overlap);  // one at a time
}

TEST_F(MovingObstaclesTest, HammersSlamInTurnAndMoversGoBetweenTheirEnds) {
    auto* hammers = engine.CreateObject("Hammers")->AddComponent<DoubleSlamHammer>();
    Transform* h0 = Part("H0");
    Transform* h1 = Part("H1");
    hammers->hammer = {h0, h1};
    hammers->hammerUpRotation = {-70, 70};
    hammers->slamDuration = 0.5f;
    auto* mover = engine.CreateObject("Mover")->AddComponent<MoveLeftRight>();
    Transform* block = Part("Block");
    mover->moveObject = block;
    mover->endValues = {-3, 3};
    mover->moveDuration = 1;
    auto* lift = engine.CreateObject("Lift")->AddComponent<MoveUpDown>();
    Transform* plate = Part("Plate");
    lift->objectToMove = plate;
    lift->endValues = {2, 0};
    lift->moveDuration = 1;
    // The components start in this frame, so the loop below counts its time from here.
    engine.RunFrame(1.0f / 60);  // starts
    float h0Min = 0, h1Max = 0, h1BeforeTurn = 0;
    for (int i = 0; i < 120; ++i) {
        engine.RunFrame(1.0f / 60);
        h0Min = std::min(h0Min, SignedZ(h0));
        h1Max = std::max(h1Max, SignedZ(h1));
        // Frames 0 to 54 cover about 0.92 s. Stopping short of the full second leaves out the
        // handover, where the second hammer may already begin to move.
        if (i < 55) h1BeforeTurn = std::max(h1BeforeTurn, std::abs(SignedZ(h1)));
        // Index 59 is the sixtieth step, 60/60 = 1 s, which equals both moveDuration values. After
        // 120 steps both are expected at their second entries: 3 for the block and 0 for the
        // plate.
        if (i == 59) {  // one second in: the mover at its first end
            EXPECT_NEAR(block->localPosition().x, -3, 1e-3);
            EXPECT_NEAR(plate->localPosition().y, 2, 1e-3);
        }
    }
    EXPECT_NEAR(h0Min, -70, 1);
    EXPECT_NEAR(h1Max, 70, 1);
    EXPECT_LT(h1BeforeTurn, 1e-3);  // the second waits for the first
    EXPECT_NEAR(block->localPosition().x, 3, 1e-3);
    EXPECT_NEAR(plate->localPosition().y, 0, 1e-3);
}

TEST_F(MovingObstaclesTest, TheBulletRestartsAndTheSpikesGoInAndOut) {
    auto* gun = engine.CreateObject("Gun")->AddComponent<ObstacleGun>();
    Transform* bullet = Part("Bullet");
    gun->bullet = bullet;
    gun->bulletZDestination = 10;
    gun->fireDuration = 1;
    auto* sphere = engine.CreateObject("Sphere")->AddComponent<ImmobileSphere>();
    Transform* spike = Part("Spike");
    platform::SceneObject* damage = engine.CreateObject("Spike Damage");
    sphere->spike = spike;
    sphere->spikeDamage = damage;
    sphere->spikeInDuration = 0.5f;
    sphere->spikeOutDuration = 0.5f;
    engine.RunFrame(1.0f / 60);
    // The clock is now near 1.42 s, just before the spikes begin to go in.
    engine.AdvanceSeconds(1.4f);
    EXPECT_TRUE(damage->activeFlag());  // out and harmful for 1.5 s
    // With a one-second flight the bullet would already rest at 10 if it did not restart.
    EXPECT_LT(bullet->localPosition().z, 10);
    EXPECT_NEAR(spike->localScale().x, 1, 1e-4);
    // Near 1.82 s the half-second move in, begun at 1.5 s, is under way: the damage is already off
    // while the spike is still shrinking.
    engine.AdvanceSeconds(0.4f);
    EXPECT_FALSE(damage->activeFlag());
    EXPECT_LT(spike->localScale().x, 1);
    // Near 2.52 s the spike has gone in (1.5 to 2.0) and come out again (2.0 to 2.5), so it is
    // full size and harmful once more.
    engine.AdvanceSeconds(0.7f);
    EXPECT_TRUE(damage->activeFlag());
    EXPECT_NEAR(spike->localScale().x, 1, 1e-3);
}

TEST_F(MovingObstaclesTest, SelfRotatingAndSwingingObjectsStartWhereTheyShould) {
    auto* spinner = engine.CreateObject("Spinner")->AddComponent<SelfRotate>();
    spinner->swingVector = {0, 1, 0};
    spinner->secondPerSwing = 1;
    auto* swing = engine.CreateObject("Swing")->AddComponent<SelfSwing>();
    swing->swingVector = {0, 0, 1};
    swing->minAngle = -30;
    swing->maxAngle = 30;
    swing->secondPerSwing = 1;
    float low = 0, high = 0;
    // 90 frames last 1.5 s, longer than one swing, so both ends of the range are reached.
    for (int i = 0; i < 90; ++i) {
        engine.RunFrame(1.0f / 60);
        low = std::min(low, SignedZ(swing->transform()));
        high = std::max(high, SignedZ(swing->transform()));
    }
    EXPECT_NEAR(low, -30, 1.5f);
    EXPECT_NEAR(high, 30, 1.5f);
    // Full turns about y, one per second.
    EXPECT_NEAR(spinner->transform()->eulerAngles().x, 0, 1e-2);
    EXPECT_NEAR(spinner->transform()->eulerAngles().z, 0, 1e-2);
}

TEST_F(MovingObstaclesTest, TheNeutralSpawnerShowsTheEnemyAboutOneTimeInFour) {
    int enemies = 0;
    constexpr int kDraws = 800;
    for (int i = 0; i < kDraws; ++i) {
        platform::SceneObject* root = engine.CreateObject("Spawner");
        // The root stays inactive while the component is added and filled in, so the draw happens
        // on activation, with its fields already set.
        root->SetActive(false);
        auto* spawner = root->AddComponent<NeutralCharacterSpawner>();
        platform::SceneObject* ally = engine.CreateObject("Ally");
        platform::SceneObject* enemy = engine.CreateObject("Enemy");
        spawner->allySpawner = ally;
        spawner->enemySpawner = enemy;
        spawner->percents = {1, 3};
        root->SetActive(true);
        engine.RunFrame(1.0f / 60);
        // Exactly one of the two must be showing, whichever way the draw went.
        EXPECT_NE(ally->activeFlag(), enemy->activeFlag());
        enemies += enemy->activeFlag();
        // The three objects are destroyed each round so that 800 rounds do not pile up in the
        // scene.
        engine.Destroy(root);
        engine.Destroy(ally);
        engine.Destroy(enemy);
    }
    // Weights 1 and 3 give the enemy 1 / (1 + 3) = 0.25, about 200 of 800 draws. The tolerance
    // accepts roughly 160 to 240, over three standard deviations each way.
    EXPECT_NEAR(static_cast<double>(enemies) / kDraws, 0.25, 0.05);
}

}  // namespace
}  // namespace ObstacleBehaviourSystem
