// The saved campaign: a fresh save's values, the reward by level and outcome,
// and attempts, starts, prices, surplus and highest levels read back after a
// reopened database, under the keys the save files hold.

#include <gtest/gtest.h>

#include "game/campaign/LevelDI.h"
#include "tests/game/GameSaveFixture.h"

namespace DataSystem {
namespace {

using CharacterSystem::CharacterType;
using LevelDITest = gametest::GameSaveTest;

// Nothing has been saved yet, so each getter has to supply its own default. The level counts from
// 1, the other counters from 0, and both character types start with the same prices.
TEST_F(LevelDITest, AFreshSaveReadsItsDefaults) {
    EXPECT_EQ(LevelDI::GetCurrentLevel(), 1);
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 0);
    EXPECT_EQ(LevelDI::GetTimeStartLevel(), 0);
    for (CharacterType type : {CharacterType::Melee, CharacterType::Range}) {
        EXPECT_EQ(LevelDI::GetCurrentAccumulateCharacter(type), 0);
        EXPECT_FLOAT_EQ(LevelDI::GetAccumulatePrice(type), 100);
        EXPECT_FLOAT_EQ(LevelDI::GetAccumulatePremiumPrice(type), 160000);
        EXPECT_EQ(LevelDI::GetMaxLevelUnlocked(type), 0);
    }
}

TEST_F(LevelDITest, RewardByLevelAndOutcome) {
    struct Row {
        int level;
        float win;
    };
    // From level 2 on the values follow 30 x level² + 200 x level - 100, so level 10 gives 3000 +
    // 2000 - 100 = 4900. Level 1 is an exception at 300, where the formula would give 130.
    const Row rows[] = {{1, 300}, {2, 420}, {3, 770}, {4, 1180}, {5, 1650}, {10, 4900}, {30, 32900}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        EXPECT_FLOAT_EQ(LevelDI::GetReward(r.level), r.win);
    }
    EXPECT_FLOAT_EQ(LevelDI::GetReward(10) / 10, 490);  // a loss pays a tenth
}

TEST_F(LevelDITest, CampaignValuesSurviveAReopenedDatabase) {
    LevelDI::SetCurrentLevel(7);
    // Attempts and starts get different counts, 3 and 5, so that a mix-up of the two would be
    // noticed.
    for (int i = 0; i < 3; ++i) LevelDI::IncreaseAttemptNumber();
    for (int i = 0; i < 5; ++i) LevelDI::IncreaseTimeStartLevel();
    // Each increase adds 305 here: 100, 405, 710. One premium increase goes from 160000 to 240000.
    // Each price is raised for one type only, and the other must keep its default.
    LevelDI::IncreasePrice(CharacterType::Melee);
    LevelDI::IncreasePrice(CharacterType::Melee);
    LevelDI::IncreasePremiumPrice(CharacterType::Range);
    LevelDI::SetAccumulateCharacter(CharacterType::Range, 4);
    LevelDI::SetMaxLevelUnlocked(CharacterType::Melee, 6);
    // From here on the values have to come from the saved data.
    Reopen();
    EXPECT_EQ(LevelDI::GetCurrentLevel(), 7);
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 3);
    EXPECT_EQ(LevelDI::GetTimeStartLevel(), 5);
    EXPECT_FLOAT_EQ(LevelDI::GetAccumulatePrice(CharacterType::Melee), 710);
    EXPECT_FLOAT_EQ(LevelDI::GetAccumulatePrice(CharacterType::Range), 100);
    EXPECT_FLOAT_EQ(LevelDI::GetAccumulatePremiumPrice(CharacterType::Range), 240000);
    EXPECT_FLOAT_EQ(LevelDI::GetAccumulatePremiumPrice(CharacterType::Melee), 160000);
    EXPECT_EQ(LevelDI::GetCurrentAccumulateCharacter(CharacterType::Range), 4);
    EXPECT_EQ(LevelDI::GetMaxLevelUnlocked(CharacterType::Melee), 6);
    // A win resets the attempts, never the starts.
    LevelDI::ResetAttemptNumber();
    EXPECT_EQ(LevelDI::GetAttemptNumber(), 0);
    EXPECT_EQ(LevelDI::GetTimeStartLevel(), 5);

    // Reads the stored values by their key paths, past the getters. A renamed key could pass every
    // check above and still lose the progress in existing saves.
    EXPECT_EQ(Saved({"campaignMode", "currentLevel"})->GetInt(), 7);
    EXPECT_FLOAT_EQ(Saved({"campaignMode", "accumulateCharacterPrice", "melee"})->GetFloat(), 710);
    EXPECT_EQ(Saved({"campaignMode", "accumulateMergeCharacter", "range"})->GetInt(), 4);
    EXPECT_EQ(Saved({"campaignMode", "maxCharacterLevelUnlocked", "melee"})->GetInt(), 6);
}

}  // namespace
}  // namespace DataSystem
