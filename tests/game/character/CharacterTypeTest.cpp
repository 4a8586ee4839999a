// Character type texts: the keys of saved cells, table rows and event names.

#include <gtest/gtest.h>

#include "game/character/CharacterType.h"
#include "platform/core/Log.h"

namespace CharacterSystem {
namespace {

// Both directions are checked for each pair, and the log must stay empty: Null is an ordinary
// value here, not an error.
TEST(CharacterTypeTest, KnownTypesAndTextsRoundTrip) {
    platform::LogCapture log;
    for (auto [type, text] : {std::pair{CharacterType::Melee, "melee"},
                              std::pair{CharacterType::Range, "range"}, std::pair{CharacterType::Null, ""}}) {
        EXPECT_EQ(CharacterTypeExtension::ToString(type), text);
        EXPECT_EQ(CharacterTypeExtension::FromString(text), type);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(CharacterTypeTest, UnknownTextsAndValuesLogAndGiveNeutralResults) {
    platform::LogCapture log;
    // Matching is case-sensitive, and the rejected text follows the message with no space between.
    EXPECT_EQ(CharacterTypeExtension::FromString("Melee"), CharacterType::Null);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot find this character typeMelee"));
    // The cast makes a value that has no enumerator; it is logged as its number.
    EXPECT_EQ(CharacterTypeExtension::ToString(static_cast<CharacterType>(7)), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot find this character type7"));
}

}  // namespace
}  // namespace CharacterSystem
