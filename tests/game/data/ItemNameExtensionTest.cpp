// Prize kinds and their texts: exact matches, unknown texts and values logged.

#include <gtest/gtest.h>

#include "game/data/ItemNameExtension.h"
#include "platform/core/Log.h"

namespace DataSystem {
namespace {

TEST(ItemNameExtensionTest, TextsMatchExactlyAndUnknownOnesLog) {
    platform::LogCapture log;
    EXPECT_EQ(ItemNameExtension::FromString("coin"), ItemNameType::Coin);
    EXPECT_EQ(ItemNameExtension::FromString("character"), ItemNameType::Character);
    EXPECT_EQ(ItemNameExtension::FromString(""), ItemNameType::Null);
    // The empty text maps to Null silently, so this check has to stand before the first unknown
    // text below adds its error line.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(ItemNameExtension::FromString("Coin"), ItemNameType::Null);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "item name not available Coin"));
    EXPECT_EQ(ItemNameExtension::ToString(ItemNameType::Character), "character");
    EXPECT_EQ(ItemNameExtension::ToString(ItemNameType::Null), "");
    // The cast makes a value outside the enum. It yields the same empty text as Null, so the test
    // tells it by the log line, which carries the number 5 in place of a name.
    EXPECT_EQ(ItemNameExtension::ToString(static_cast<ItemNameType>(5)), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "item name not available 5"));
}

}  // namespace
}  // namespace DataSystem
