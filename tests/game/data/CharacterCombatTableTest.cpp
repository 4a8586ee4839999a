// The combat table: the shipped rows by (type, level) with stats that grow
// with the level, special rows and their appear ranges, icons loaded once,
// missing rows with their log, and the special level at the edges of a range.

#include <gtest/gtest.h>

#include "game/data/CharacterCombatTable.h"
#include "tests/game/data/TableFixture.h"

namespace DataSystem {
namespace {

using CharacterSystem::CharacterType;
using CharacterCombatTableTest = gametest::TableTest;

TEST_F(CharacterCombatTableTest, ShippedRowsCoverBothTypesAtEveryLevelAndGrowStronger) {
    StartOnShippedAssets();
    for (CharacterType ct : {CharacterType::Melee, CharacterType::Range}) {
        for (int level = 0; level <= 12; ++level) {
            SCOPED_TRACE(level);
            ASSERT_NE(CharacterCombatTable::GetRowById(ct, level), nullptr);
            EXPECT_GT(CharacterCombatTable::GetSecondsPerHits(ct, level), 0);
            EXPECT_GT(CharacterCombatTable::GetCoinReward(ct, level), 0);
            EXPECT_EQ(CharacterCombatTable::GetSpecialStatus(ct, level), level >= 10);
            ASSERT_NE(CharacterCombatTable::GetIcon(ct, level), nullptr);
            if (level == 0) continue;
            EXPECT_GT(CharacterCombatTable::GetHealth(ct, level),
                      CharacterCombatTable::GetHealth(ct, level - 1));
            EXPECT_GT(CharacterCombatTable::GetDamagePerHit(ct, level),
                      CharacterCombatTable::GetDamagePerHit(ct, level - 1));
        }
        // The special rows' ranges follow each other, so every played level
        // from the first special one on gives a special character.
        const auto r10 = CharacterCombatTable::GetRowById(ct, 10);
        const auto r11 = CharacterCombatTable::GetRowById(ct, 11);
        const auto r12 = CharacterCombatTable::GetRowById(ct, 12);
        EXPECT_EQ(r11->levelAppearLow, r10->levelAppearHigh + 1);
        EXPECT_EQ(r12->levelAppearLow, r11->levelAppearHigh + 1);
        EXPECT_EQ(CharacterCombatTable::GetSpecialLevel(ct, r10->levelAppearLow - 1), -1);
        EXPECT_EQ(CharacterCombatTable::GetSpecialLevel(ct, r11->levelAppearLow), 11);
        EXPECT_EQ(CharacterCombatTable::GetSpecialLevel(ct, r12->levelAppearHigh + 50), 12);
    }
    EXPECT_EQ(CharacterCombatTable::Rows()->size(), 26u);
    EXPECT_EQ(CharacterCombatTable::maxCharacterLevel, 9);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "can't find this row"));
    // The icon is the sprite at "Characters/Icon/<linkIcon>", kept on the row.
    platform::Sprite* icon = CharacterCombatTable::GetIcon(CharacterType::Range, 3);
    EXPECT_EQ(icon->path(), "Characters/Icon/range_3");
    EXPECT_EQ(CharacterCombatTable::GetIcon(CharacterType::Range, 3), icon);
}

TEST_F(CharacterCombatTableTest, AMissingRowLogsAndGivesNeutralValues) {
    StartOnShippedAssets();
    EXPECT_EQ(CharacterCombatTable::GetHealth(CharacterType::Melee, 13), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "can't find this row Melee13"));
    EXPECT_EQ(CharacterCombatTable::GetDamagePerHit(CharacterType::Null, 0), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "can't find this row Null0"));
    EXPECT_EQ(CharacterCombatTable::GetSecondsPerHits(CharacterType::Range, -1), 0);
    EXPECT_EQ(CharacterCombatTable::GetCoinReward(CharacterType::Range, 99), 0);
    EXPECT_EQ(CharacterCombatTable::GetIcon(CharacterType::Range, 99), nullptr);
    EXPECT_FALSE(CharacterCombatTable::GetSpecialStatus(CharacterType::Range, 99));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "can't find this row Range99"));
}

TEST_F(CharacterCombatTableTest, SpecialLevelFollowsTheAppearRanges) {
    assets.Resource("Database/Character Combat Table",
                    R"({"type": "CharacterCombatTable", "fields": {"m_listRow": [
        {"type": "melee", "level": 10, "isSpecial": true, "levelAppearLow": 20, "levelAppearHigh": 29},
        {"type": "melee", "level": 11, "isSpecial": true, "levelAppearLow": 30, "levelAppearHigh": 39},
        {"type": "melee", "level": 12, "isSpecial": true, "levelAppearLow": 40, "levelAppearHigh": 49},
        {"type": "range", "level": 10, "isSpecial": true, "levelAppearLow": 20, "levelAppearHigh": 29},
        {"type": "range", "level": 12, "isSpecial": true, "levelAppearLow": 40, "levelAppearHigh": 49}]}})");
    StartOnTempAssets();
    const std::pair<int, int> cases[] = {{19, -1}, {20, 10}, {25, 10}, {29, 10},
                                         {30, 11}, {49, 12}, {50, 12}, {500, 12}};
    for (const auto& [played, special] : cases)
        EXPECT_EQ(CharacterCombatTable::GetSpecialLevel(CharacterType::Melee, played), special) << played;
    // A missing special row ends the search with its log.
    EXPECT_EQ(CharacterCombatTable::GetSpecialLevel(CharacterType::Range, 25), 10);
    EXPECT_EQ(CharacterCombatTable::GetSpecialLevel(CharacterType::Range, 45), -1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "can't find this row Range11"));
    // A missing icon sprite gives none and is tried again on the next read.
    EXPECT_EQ(CharacterCombatTable::GetIcon(CharacterType::Melee, 10), nullptr);
}

}  // namespace
}  // namespace DataSystem
