// Member animations: the state table, no restart of the state already
// playing, "land" back to "idle" once played through, and the models' levels.

#include <gtest/gtest.h>

#include "game/character/CharacterAnimController.h"
#include "game/character/CharacterLevelManager.h"
#include "tests/game/CrowdFixture.h"

namespace CharacterSystem {
namespace {

// Animation requests travel from the member to the model of its current level, whose controller
// keeps the state name in currentAnim and drives the animator. The tests compare that name with
// the animator's own state, because the two are separate records that have to agree. The name
// table needs no crowd or engine, so it is tested without this fixture.
class CharacterAnimControllerTest : public gametest::CrowdFixture {};

TEST(CharacterAnimNameTest, EveryTypeHasItsStateNameAndUnknownsLog) {
    platform::LogCapture log;
    const std::vector<std::pair<CharacterAnimType, const char*>> table{
        {CharacterAnimType::Idle, "idle"},
        {CharacterAnimType::Attack, "attack"},
        {CharacterAnimType::Pickup, "pick up"},
        {CharacterAnimType::Land, "land"},
        {CharacterAnimType::Die, "die"},
        {CharacterAnimType::Run, "run"},
        {CharacterAnimType::Walk, "walk"},
        {CharacterAnimType::Jump, "jump"},
        {CharacterAnimType::Celebrate, "celebrate"}};
    // Each row is checked in both directions, so a name that maps to the wrong type fails even if
    // the type maps to the right name.
    for (auto [type, name] : table) {
        EXPECT_EQ(CharacterAnimNameExtension::ToString(type), name);
        EXPECT_EQ(CharacterAnimNameExtension::FromString(name), type);
    }
    // This has to come before the look-ups below, which do log errors.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(CharacterAnimNameExtension::ToString(CharacterAnimType::Null), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "anim type not exist Null"));
    // Matching is case-sensitive: "idle" is known, "Idle" gives Null and an error.
    EXPECT_EQ(CharacterAnimNameExtension::FromString("Idle"), CharacterAnimType::Null);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "anim type not exist Idle"));
}

TEST_F(CharacterAnimControllerTest, TheStatePlayingGoesOnAndLandTurnsIntoIdleOncePlayedThrough) {
    CharacterManager* crowd = MakeCrowd(1);
    Character* member = Members(crowd)[0];
    auto* model = member->GetComponent<CharacterLevelManager>()->GetCharacterAtLevel(0);
    auto* anim = model->GetComponent<CharacterAnimController>();
    platform::Animator* animator = anim->animator.Lock();
    EXPECT_EQ(anim->currentAnim, "idle");

    member->SetAnim(CharacterAnimType::Run);
    EXPECT_EQ(anim->currentAnim, "run");
    engine->AdvanceSeconds(0.2f);
    // normalizedTime counts in clip lengths, not seconds.
    const float playing = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(playing, 0.2f);
    member->SetAnim(CharacterAnimType::Run);
    engine->RunFrame();
    // A restart would put the time back near 0, and one frame would not bring it past the value
    // read before.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, playing);

    member->SetAnim(CharacterAnimType::Land);
    // The animator is already in the new state before another frame runs.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("land"));
    engine->AdvanceSeconds(0.3f);
    EXPECT_EQ(anim->currentAnim, "land");
    // At 0.3 s the landing still plays; by 0.6 s in total it has ended and the controller has
    // moved on by itself, with no further SetAnim.
    engine->AdvanceSeconds(0.3f);
    EXPECT_EQ(anim->currentAnim, "idle");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(CharacterAnimControllerTest, LevelsShowOneModelAndLookUpsOutsideTheListGiveNothing) {
    CharacterManager* crowd = MakeCrowd(1);
    Character* member = Members(crowd)[0];
    auto* levels = member->GetComponent<CharacterLevelManager>();
    member->SetLevel(1);
    EXPECT_FALSE(levels->GetCharacterAtLevel(0)->activeFlag());
    EXPECT_TRUE(levels->GetCharacterAtLevel(1)->activeFlag());
    EXPECT_EQ(levels->GetCharactersHeadAtLevel(1), levels->GetCharacterAtLevel(1)->transform());
    // The fixture's members have models at 0 and 1, so these are one below the range, the first
    // index past it and one far beyond.
    for (int outside : {-1, 2, 13}) {
        EXPECT_EQ(levels->GetCharacterAtLevel(outside), nullptr);
        EXPECT_EQ(levels->GetCharactersHeadAtLevel(outside), nullptr);
    }
    // A level without a model hides both models instead of leaving the last one visible.
    levels->SetLevel(5);
    EXPECT_FALSE(levels->GetCharacterAtLevel(0)->activeFlag());
    EXPECT_FALSE(levels->GetCharacterAtLevel(1)->activeFlag());
    // The member's animation goes to the model of its level.
    member->SetLevel(1);
    // The level is set back to 1 first, since the request goes to that level's model.
    member->SetAnim(CharacterAnimType::Run);
    EXPECT_EQ(levels->GetCharacterAtLevel(1)->GetComponent<CharacterAnimController>()->currentAnim, "run");
}

}  // namespace
}  // namespace CharacterSystem
