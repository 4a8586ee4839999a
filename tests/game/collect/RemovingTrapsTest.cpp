// The member-removing road objects through the physics triggers: the
// harmful part removes every member it touches, the one-time part and the
// jaws only the first, the falling area frees the members it touches (a
// removing trigger under the road takes them), and the enemy grabs one.
// Objects that only animate (the falling pole, the glove) remove nobody.

#include <gtest/gtest.h>

#include "game/collect/BoxingTrap.h"
#include "game/collect/DestructiveTriggerable.h"
#include "game/collect/EnableFallingTriggerable.h"
#include "game/collect/OneTimeDestroyEnemy.h"
#include "game/collect/OneTimeDestructiveTriggerable.h"
#include "game/collect/OneTimeTrap.h"
#include "game/collect/PerpendicularTrap.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/RoadObjectFixture.h"

namespace CollectSystem {
namespace {

class RemovingTrapsTest : public gametest::RoadObjectFixture {};

TEST_F(RemovingTrapsTest, AHarmfulPartRemovesEveryMemberItTouches) {
    MakePlayer(12);
    // Covering the left of the road up to x = -0.5: members whose capsule reaches it go.
    TriggerBox("Saw", 3, 10, -5.5f)->AddComponent<DestructiveTriggerable>();
    Run(2);
    EXPECT_LT(crowd->CharacterNumber(), 12);
    EXPECT_GT(crowd->CharacterNumber(), 0);
    for (const auto& r : crowd->listCharacter) EXPECT_GT(r->transform()->localPosition().x, -0.05f);
}

TEST_F(RemovingTrapsTest, OneTimePartsAndJawsTakeOnlyTheFirstMember) {
    MakePlayer(8);
    TriggerBox("Once", 3, 12)->AddComponent<OneTimeDestructiveTriggerable>();
    // Far enough on that the member taken first has vanished (its effect lasts 1.25 s).
    platform::SceneObject* jaws = TriggerBox("Jaws", 14, 12);
    auto* trap = jaws->AddComponent<OneTimeTrap>();
    platform::Transform* left = engine->CreateObject("Left")->transform();
    platform::Transform* right = engine->CreateObject("Right")->transform();
    trap->leftTrap = left;
    trap->rightTrap = right;
    trap->trapActivatedAngle = {0, 0, 60};
    Run(3);
    EXPECT_EQ(crowd->CharacterNumber(), 6);
    EXPECT_TRUE(trap->isActivated);
    EXPECT_NEAR(left->localEulerAngles().z, 300, 1e-2);
    EXPECT_NEAR(right->localEulerAngles().z, 60, 1e-2);
}

TEST_F(RemovingTrapsTest, JawsMissingTheirPartsAreLoggedAndStillTakeAMember) {
    platform::LogCapture log;
    MakePlayer(3);
    auto* trap = TriggerBox("Jaws", 3, 12)->AddComponent<OneTimeTrap>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "OneTimeTrap on \"Jaws\" lacks its leftTrap"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "OneTimeTrap on \"Jaws\" lacks its rightTrap"));
    Run(1.5f);
    EXPECT_TRUE(trap->isActivated);
    EXPECT_EQ(crowd->CharacterNumber(), 2);
}

TEST_F(RemovingTrapsTest, AFallingAreaFreesMembersAndTheTriggerBelowRemovesThem) {
    MakePlayer(1);
    TriggerBox("Hole", 2, 12)->AddComponent<EnableFallingTriggerable>();
    platform::SceneObject* below = TriggerBox("Under The Road", 2.5f, 40);
    below->transform()->set_position({0, -6, 2.5f});
    below->GetComponent<platform::BoxCollider>()->size = {40, 2, 40};
    below->AddComponent<DestructiveTriggerable>();
    CharacterSystem::Character* member = crowd->listCharacter[0].Lock();
    Run(0.5f);
    EXPECT_TRUE(member->isHavingEnemy);
    EXPECT_EQ(member->GetComponent<platform::Rigidbody>()->constraints, platform::RigidbodyConstraints::None);
    for (int i = 0; i < 120 && crowd->CharacterNumber() > 0; ++i) engine->RunFrame();
    EXPECT_EQ(crowd->CharacterNumber(), 0);
}

TEST_F(RemovingTrapsTest, TheEnemyGrabsOneMemberAndLeaves) {
    MakePlayer(6);
    platform::SceneObject* o = TriggerBox("Enemy Zone", 3, 12);
    auto* grab = o->AddComponent<OneTimeDestroyEnemy>();
    platform::Transform* enemy = engine->CreateObject("Enemy")->transform();
    enemy->set_position({6, 0, 3});
    grab->enemy = enemy;
    Run(0.8f);
    EXPECT_TRUE(grab->isActivated);
    Run(0.5f);
    EXPECT_EQ(crowd->CharacterNumber(), 5);
    EXPECT_FALSE(o->activeFlag());
}

TEST_F(RemovingTrapsTest, ThePoleAndTheGloveOnlyMove) {
    MakePlayer(4);
    auto* pole = TriggerBox("Pole", 2, 12)->AddComponent<PerpendicularTrap>();
    platform::Transform* stick = engine->CreateObject("Stick")->transform();
    pole->trap = stick;
    pole->zRotationWhenFall = 90;
    pole->fallDuration = 0.3f;
    auto* glove = TriggerBox("Glove", 4, 12)->AddComponent<BoxingTrap>();
    platform::Transform* boxing = engine->CreateObject("Boxing")->transform();
    platform::Transform* spring = engine->CreateObject("Spring")->transform();
    glove->boxing = boxing;
    glove->spring = spring;
    glove->boxingDestination = -3;
    glove->springScale = 4;
    glove->springDuration = 0.2f;
    Run(1.5f);
    EXPECT_EQ(crowd->CharacterNumber(), 4);
    EXPECT_NEAR(stick->localEulerAngles().z, 90, 1e-2);
    EXPECT_TRUE(glove->isActive);
    EXPECT_NEAR(boxing->position().x, -3, 1e-3);
    EXPECT_NEAR(spring->localScale().x, 4, 1e-3);
}

}  // namespace
}  // namespace CollectSystem
