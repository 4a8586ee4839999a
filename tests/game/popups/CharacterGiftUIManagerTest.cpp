// The special character gift popup: the offered character's icon, numbers and
// badge, and the special character placed on the board by a finished
// rewarded ad (nothing for a refused one).

#include <gtest/gtest.h>

#include "game/board/MergeCellManager.h"
#include "game/data/CharacterCombatTable.h"
#include "game/popups/CharacterGiftUIManager.h"
#include "platform/values/NumberFormat.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using CharacterSystem::CharacterType;
using DataSystem::CharacterCombatTable;
using Morvane::AdsSystem::FakeAds::FakeAdsActiveMode;
using Morvane::ViewAnimSystem::ViewStatus;
using UI::CharacterGiftUIManager;

// Fills the gift popup through SetInfo, then follows a watched ad from the click to the board. The
// caller supplies the type, level, damage and health, and the reward places that same type and
// level. SetInfo comes before the popup opens, and the ads and the board must be ready before the
// button is clicked. The board is searched for special cells to see whether the reward was given.
class CharacterGiftUIManagerTest : public popupstest::PopupsTest {
protected:
    static int SpecialCells(BattleBoardSystem::BattleBoardManager* board) {
        int n = 0;
        for (auto* cell : board->GetAllCell()) n += cell->isHavingSpecialCharacter ? 1 : 0;
        return n;
    }
};

TEST_F(CharacterGiftUIManagerTest, TheOfferShowsItsCharacterAndAFinishedAdPlacesItOnTheBoard) {
    StartScene();
    StartAds();
    BattleBoardSystem::BattleBoardManager* board = NewBoard();
    ASSERT_NE(board, nullptr);
    auto* gift = Find<CharacterGiftUIManager>();
    ASSERT_NE(gift, nullptr);
    const float damage = CharacterCombatTable::GetDamagePerHit(CharacterType::Range, 11);
    const float health = CharacterCombatTable::GetHealth(CharacterType::Range, 11);
    gift->SetInfo(CharacterType::Range, 11, damage, health);
    ui().OpenCharacterGiftUI();
    engine->RunFrames(20);
    EXPECT_EQ(gift->imagePreview.Lock()->sprite(), CharacterCombatTable::GetIcon(CharacterType::Range, 11));
    // Without this check a missing icon on both sides would pass the comparison above.
    EXPECT_NE(gift->imagePreview.Lock()->sprite(), nullptr);
    EXPECT_EQ(Text(gift->textDamage), platform::FormatFloat(damage, "0"));
    EXPECT_EQ(Text(gift->textHealth), platform::FormatFloat(health, "0"));
    EXPECT_EQ(gift->imageCharacterType.Lock()->sprite(), gift->rangeSprite.Lock());

    // With the network off the click is still accepted, but no cell may change and the popup must
    // stay open for another try.
    network->SetActiveMode(FakeAdsActiveMode::Off);
    ASSERT_TRUE(gift->buttonWatchAds.Lock()->Click());
    RunSeconds(2);
    EXPECT_EQ(SpecialCells(board), 0);
    EXPECT_EQ(Status(ui().characterGiftUI), ViewStatus::Opened);

    network->SetActiveMode(FakeAdsActiveMode::On);
    RunSeconds(12);
    ASSERT_TRUE(gift->buttonWatchAds.Lock()->Click());
    // Waits at most 200 * 0.05 = 10 s and stops at the first special cell, so the test does not
    // depend on the exact length of the ad.
    for (int i = 0; i < 200 && SpecialCells(board) == 0; ++i) engine->RunFrame(0.05f);
    ASSERT_EQ(SpecialCells(board), 1);
    for (auto* cell : board->GetAllCell())
        if (cell->isHavingSpecialCharacter) {
            EXPECT_EQ(cell->GetCellInfo().characterType, CharacterType::Range);
            EXPECT_EQ(cell->GetCellInfo().level, 11);
        }
    // The popup closes after the reward, so its closing gets a second to finish.
    RunSeconds(1);
    EXPECT_EQ(Status(ui().characterGiftUI), ViewStatus::Closed);
}

TEST_F(CharacterGiftUIManagerTest, AMeleeOfferShowsTheMeleeBadge) {
    StartScene();
    auto* gift = Find<CharacterGiftUIManager>();
    // SetInfo alone fills the popup, with no opening needed. The halves test the display rounding:
    // 12.5 must become 13, where rounding to even would give 12, and 99.5 becomes 100.
    gift->SetInfo(CharacterType::Melee, 10, 12.5f, 99.5f);
    EXPECT_EQ(gift->imageCharacterType.Lock()->sprite(), gift->meleeSprite.Lock());
    EXPECT_EQ(Text(gift->textDamage), "13");
    EXPECT_EQ(Text(gift->textHealth), "100");
    EXPECT_EQ(gift->characterType, CharacterType::Melee);
    EXPECT_EQ(gift->lv, 10);
}

}  // namespace
