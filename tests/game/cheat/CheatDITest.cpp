// The cheat flags: false on a fresh save, kept by a reopened database under
// the root "cheat", and cheat mode announced on every set with the saved value.

#include <gtest/gtest.h>

#include <vector>

#include "game/cheat/CheatDI.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/GameSaveFixture.h"

namespace CheatSystem {
namespace {

using CheatDITest = gametest::GameSaveTest;

TEST_F(CheatDITest, FlagsDefaultToFalseSurviveAReopenAndCheatModeIsAnnounced) {
    CheatDI::onCheatStatusChanged().ResetForTests();
    std::vector<bool> heard;
    auto sub = Morvane::RxSystem::Subscribe(
        CheatDI::onCheatStatusChanged(),
        [&](const CheatDI::CheatStatusData& d) { heard.push_back(d.cheatEnabled); });
    EXPECT_FALSE(CheatDI::CheatStatus());
    EXPECT_FALSE(CheatDI::DisableAdsStatus());
    EXPECT_FALSE(CheatDI::IsHidingUI());
    CheatDI::CheatStatus(true);
    CheatDI::CheatStatus(true);
    CheatDI::DisableAdsStatus(true);
    CheatDI::IsHidingUI(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true})) << "only cheat mode is announced, on every set";
    Reopen();
    EXPECT_TRUE(CheatDI::CheatStatus());
    EXPECT_TRUE(CheatDI::DisableAdsStatus());
    EXPECT_TRUE(CheatDI::IsHidingUI());
    EXPECT_TRUE(Saved({"cheat", "hideUI"})->GetBool());
    CheatDI::CheatStatus(false);
    EXPECT_EQ(heard.back(), false);
}

}  // namespace
}  // namespace CheatSystem
