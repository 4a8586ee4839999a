// The tips table: shipped tips read by id and drawn at random, and an empty
// table giving no tip.

#include <gtest/gtest.h>

#include <set>

#include "game/data/LevelFailedInfoTable.h"
#include "platform/core/Random.h"
#include "tests/game/data/TableFixture.h"

namespace DataSystem {
namespace {

using LevelFailedInfoTableTest = gametest::TableTest;

TEST_F(LevelFailedInfoTableTest, ShippedTipsAreReadByIdAndDrawnAtRandom) {
    StartOnShippedAssets();
    auto first = LevelFailedInfoTable::GetRowById("tip_1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->content.empty());
    EXPECT_EQ(LevelFailedInfoTable::GetRowById("tip_0"), nullptr);
    // Both lookups give null for an unknown id; this one also has to name the id in an error line.
    EXPECT_EQ(LevelFailedInfoTable::GetRowByIdWithLog("tip_0"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot find row with id: tip_0"));

    // The fixed seed makes the 200 draws repeat on each run, so a tip cannot come up in one run
    // and stay out in the next.
    platform::Random::InitState(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(LevelFailedInfoTable::GetRandomInfoContent());
    std::set<std::string> all;
    for (const auto& row : *LevelFailedInfoTable::Rows()) all.insert(row->content);
    // Comparing whole sets checks both directions: a tip that was not drawn is missing on the
    // left, a text from elsewhere is extra there. Tips with equal content count once on both
    // sides.
    EXPECT_EQ(drawn, all) << "every tip can come up, and nothing else";
}

TEST_F(LevelFailedInfoTableTest, AnEmptyTableGivesNoTip) {
    assets.Resource("Database/Level Failed Info Table",
                    R"({"type": "LevelFailedInfoTable", "fields": {"m_listRow": []}})");
    StartOnTempAssets();
    EXPECT_EQ(LevelFailedInfoTable::GetRandomInfoContent(), "");
}

}  // namespace
}  // namespace DataSystem
