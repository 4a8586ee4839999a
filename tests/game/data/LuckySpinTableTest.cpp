// The prize table: the shipped eight prizes read by id, a missing id with its
// log, uniform draws over the ids, and a table whose ids are not 0..N-1
// refused when it loads.

#include <gtest/gtest.h>

#include <map>

#include "game/data/ItemNameExtension.h"
#include "game/data/LuckySpinTable.h"
#include "platform/core/Random.h"
#include "tests/game/data/TableFixture.h"

namespace DataSystem {
namespace {

using LuckySpinTableTest = gametest::TableTest;

TEST_F(LuckySpinTableTest, ShippedPrizesFillTheEightSlotsById) {
    StartOnShippedAssets();
    ASSERT_EQ(LuckySpinTable::NumberOfItems(), 8);
    for (int id = 0; id < 8; ++id) {
        SCOPED_TRACE(id);
        const std::optional<std::string> name = LuckySpinTable::GetItemName(id);
        ASSERT_TRUE(name.has_value());
        const ItemNameType type = ItemNameExtension::FromString(*name);
        ASSERT_NE(type, ItemNameType::Null);
        // A coin prize is measured by its multiplier, another kind by its amount. Null has been
        // ruled out by the assertion above, so the else branch sees only known kinds.
        if (type == ItemNameType::Coin)
            EXPECT_GT(LuckySpinTable::GetMultiplier(id), 0);
        else
            EXPECT_GE(LuckySpinTable::GetAmount(id), 1);
    }
    // Checked before the reads of ids 8 and -1 below, because a missing id logs this same line.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "row no available"));

    EXPECT_EQ(LuckySpinTable::GetItemName(8), std::nullopt);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "row no available"));
    EXPECT_EQ(LuckySpinTable::GetAmount(-1), 0);
    EXPECT_EQ(LuckySpinTable::GetMultiplier(8), 0);

    platform::Random::InitState(3);
    std::map<int, int> draws;
    for (int i = 0; i < 8000; ++i) ++draws[LuckySpinTable::GetRandomPrizeId()];
    // Eight different whole ids with 0 as the smallest and 7 as the largest can only be 0 to 7, so
    // these three checks together rule out gaps.
    ASSERT_EQ(draws.size(), 8u);
    EXPECT_EQ(draws.begin()->first, 0);
    EXPECT_EQ(draws.rbegin()->first, 7);
    // 8000 draws over 8 ids give 1000 each on average. The standard deviation is sqrt(8000 * 1/8 *
    // 7/8), about 30, so a margin of 150 is about five of them.
    for (const auto& [id, count] : draws) EXPECT_NEAR(count, 1000, 150) << id;
}

TEST_F(LuckySpinTableTest, IdsOtherThanZeroToCountMinusOneAreRefusedAtLoad) {
    assets.Resource("Database/Lucky Spin Table", R"({"type": "LuckySpinTable", "fields": {"m_listRow": [
        {"id": 1, "itemName": "coin", "multiplier": 1},
        {"id": 2, "itemName": "coin", "multiplier": 2},
        {"id": 3, "itemName": "character", "amount": 1}]}})");
    StartOnTempAssets();
    // One bad id drops the whole table: three rows need the ids 0, 1 and 2, so 3 is refused, and
    // id 1 is not found below although a row holds it.
    EXPECT_EQ(LuckySpinTable::NumberOfItems(), 0);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error,
                     "Prize row id 3 at index 2 in table 'Database/Lucky Spin Table' is outside 0..2; "
                     "the table is not indexed"));
    // No prize can be drawn that is not there.
    EXPECT_EQ(LuckySpinTable::GetRandomPrizeId(), 0);
    EXPECT_EQ(LuckySpinTable::GetItemName(1), std::nullopt);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "row no available"));
}

TEST_F(LuckySpinTableTest, IdsInAnyOrderAreAccepted) {
    assets.Resource("Database/Lucky Spin Table", R"({"type": "LuckySpinTable", "fields": {"m_listRow": [
        {"id": 1, "itemName": "character", "amount": 2},
        {"id": 0, "itemName": "coin", "multiplier": 3}]}})");
    StartOnTempAssets();
    EXPECT_EQ(LuckySpinTable::NumberOfItems(), 2);
    // Rows are found by id and not by position: the row with id 0 stands second, and the first row
    // has no multiplier to give.
    EXPECT_EQ(LuckySpinTable::GetMultiplier(0), 3);
    EXPECT_EQ(LuckySpinTable::GetAmount(1), 2);
}

}  // namespace
}  // namespace DataSystem
