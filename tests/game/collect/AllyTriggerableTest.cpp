// The ally pickup: shows a copy of its member at its level, and adds exactly
// one member of its type and level at its own ground position to the crowd
// that runs through it, then hides.

#include <gtest/gtest.h>

#include "game/character/CharacterLevelManager.h"
#include "game/character/NormalCharacter.h"
#include "game/collect/AllyTriggerable.h"
#include "tests/game/RoadObjectFixture.h"

namespace CollectSystem {
namespace {

using CharacterSystem::CharacterType;

class AllyTriggerableTest : public gametest::RoadObjectFixture {};

TEST_F(AllyTriggerableTest, OneMemberOfItsTypeAndLevelJoinsAtThePickup) {
    MakePlayer(2);
    platform::SceneObject* o = TriggerBox("Ally", 4, 1, 1.5f);
    o->SetActive(false);
    auto* ally = o->AddComponent<AllyTriggerable>();
    ally->characterType = CharacterType::Range;
    ally->characterLevel = 1;
    ally->listCharacter = {Template("Prefab/Melee"), Template("Prefab/Range")};
    o->SetActive(true);
    CharacterSystem::Character* copy = ally->character.Lock();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->characterType, CharacterType::Range);
    EXPECT_EQ(copy->level, 1);
    EXPECT_EQ(copy->transform()->parent(), o->transform());
    // A crowd wide enough to touch it.
    playerObject()->transform()->set_position({1.5f, 0, 0});
    Run(1.5f);
    ASSERT_EQ(crowd->CharacterNumber(), 3);
    CharacterSystem::Character* joined = crowd->listCharacter.back().Lock();
    EXPECT_EQ(joined->characterType, CharacterType::Range);
    EXPECT_EQ(joined->level, 1);
    EXPECT_FALSE(o->activeFlag());
    // It joined where the pickup stood, then ran on with the crowd.
    EXPECT_NEAR(joined->transform()->position().x, 1.5f, 1e-3);
}

}  // namespace
}  // namespace CollectSystem
