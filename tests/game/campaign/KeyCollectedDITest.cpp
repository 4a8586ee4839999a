// The saved keys: a root value capped at 3 and never below 0.

#include <gtest/gtest.h>

#include "game/campaign/KeyCollectedDI.h"
#include "tests/game/GameSaveFixture.h"

namespace DataSystem {
namespace {

using KeyCollectedDITest = gametest::GameSaveTest;

TEST_F(KeyCollectedDITest, KeysStayWithinZeroAndThreeAndSurviveAReopen) {
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 0);
    KeyCollectedDI::MinusKey(1);
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 0);
    // The first call gives 2. The second would give 4, is cut to 3 and still returns true because
    // a key was added. At 3 nothing can be added, so the next call returns false.
    EXPECT_TRUE(KeyCollectedDI::PlusKey(2));
    EXPECT_TRUE(KeyCollectedDI::PlusKey(2));
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 3);
    EXPECT_FALSE(KeyCollectedDI::PlusKey(1));
    Reopen();
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 3);
    EXPECT_EQ(Saved({"keyCollected"})->GetInt(), 3) << "a root value";
    KeyCollectedDI::MinusKey(1);
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 2);
}

}  // namespace
}  // namespace DataSystem
