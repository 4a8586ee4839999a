// The board's drag and drop through touches: every drop outcome, the sale
// over the sell area and its price, buying onto the board, special
// characters, the highlights, and the drag left behind by a touch-up.

#include "game/board/MergeBoardDI.h"
#include "game/campaign/LevelDI.h"
#include "game/money/MoneyDI.h"
#include "tests/game/BoardFixture.h"

namespace {

using namespace BattleBoardSystem;
using CharacterSystem::CharacterType;
using DataSystem::MergeBoardData::CellInfo;
using DataSystem::MergeBoardData::MergeBoardDI;

// Each test starts from a fresh board of four cells, with ids 0 to 3, in the merge phase and with
// touches accepted. Cells are filled directly, and what matters afterwards is read from the cells,
// the controller and the saved data.
class MergeControllerTest : public gametest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        MakeBoard(4);
        // Two separate conditions have to hold. The phase decides whether pairs are highlighted,
        // the switch below decides whether touches move anything. The tests that turn one of them
        // off show its effect alone.
        level->gameState = LevelSystem::GameState::Merge;
        level->SetEnableMerge(true);
    }
    platform::Vector3 At(int id) { return cell(id)->transform()->position(); }
    // Puts a special character on top of an ordinary one. The covered content is set first and
    // then handed to the spawn again, because the cell keeps it in oldCellInfo while the special
    // stands there. It is needed again when the special is sold, moved or saved.
    void Special(int id, CellInfo special, CellInfo covered) {
        cell(id)->SetCellInfo(covered, false);
        cell(id)->SpawnSpecialCharacter(special, covered);
    }
};

TEST_F(MergeControllerTest, DropOutcomes) {
    // One drag from cell 0, with the state expected in cells 0 and 1 afterwards. The last two
    // fields describe the special character layer of cell 1, which its plain cell info does not
    // show.
    struct Row {
        const char* name;
        CellInfo first, target;
        bool firstSpecial;
        int dropOn;  // a cell id, or -1 for the ground beside the board
        CellInfo firstAfter, targetAfter;
        bool targetSpecialAfter;
        CellInfo targetCoveredAfter;
    };
    const CellInfo empty;
    const CellInfo m2(CharacterType::Melee, 2), m3(CharacterType::Melee, 3), m4(CharacterType::Melee, 4);
    const CellInfo r1(CharacterType::Range, 1), r2(CharacterType::Range, 2), r9(CharacterType::Range, 9);
    const CellInfo s10(CharacterType::Melee, 10);
    // Two Melee 3 give one Melee 4 and leave cell 0 empty, while two Range 9 stay apart because 9
    // is the top level for a merge. The special row starts with Melee 10 over Range 1 in cell 0.
    // After the move Range 1 is what cell 1 covers and cell 0 is empty, so the covered character
    // travels with the special.
    const std::vector<Row> rows{
        {"empty cell", m2, empty, false, 1, empty, m2, false, empty},
        {"same type and level", m3, m3, false, 1, empty, m4, false, empty},
        {"same at the top level", r9, r9, false, 1, r9, r9, false, empty},
        {"different", m2, r2, false, 1, m2, r2, false, empty},
        {"special onto an empty cell", s10, empty, true, 1, empty, s10, true, r1},
        {"its own cell", m2, empty, false, 0, m2, empty, false, empty},
        {"outside every cell", m2, empty, false, -1, m2, empty, false, empty},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one board, so each starts by emptying every cell. oldCellInfo is cleared
        // by hand as well, otherwise the Range 1 left in cell 1 by the special row would fail the
        // check on covered content in the rows after it.
        for (int id = 0; id < 4; ++id) {
            cell(id)->SetCellInfo(empty, false);
            cell(id)->oldCellInfo = empty;
        }
        if (row.firstSpecial)
            Special(0, row.first, r1);
        else
            cell(0)->SetCellInfo(row.first, false);
        cell(1)->SetCellInfo(row.target, false);
        // Taken before the drag, because a move or merge empties cell 0 and the character that was
        // dragged could no longer be reached through it.
        CharacterSystem::Character* dragged = cell(0)->GetCurrentActiveCharacter();
        const platform::Vector3 to = row.dropOn < 0 ? platform::Vector3{0, 0, -6} : At(row.dropOn);
        Drag(At(0), to);
        EXPECT_EQ(cell(0)->GetCellInfo(), row.firstAfter);
        EXPECT_EQ(cell(1)->GetCellInfo(), row.targetAfter);
        EXPECT_EQ(cell(1)->isHavingSpecialCharacter, row.targetSpecialAfter);
        EXPECT_EQ(cell(1)->oldCellInfo, row.targetCoveredAfter);
        EXPECT_FALSE(cell(0)->isHavingSpecialCharacter);
        // The dragged character is back at its cell's origin whatever happened.
        EXPECT_EQ(dragged->transform()->localPosition(), platform::Vector3(0));
        // The selection has to end with the drop, whatever the outcome. ClearBoard puts back a
        // character that is still selected, so a leftover selection would let it act on a finished
        // drop.
        EXPECT_FALSE(merge->firstSelectedCell.IsAlive());
    }
}

TEST_F(MergeControllerTest, AMergeToANewHighestLevelIsRecordedOnce) {
    cell(0)->SetCellInfo({CharacterType::Melee, 3}, false);
    cell(1)->SetCellInfo({CharacterType::Melee, 3}, false);
    Drag(At(0), At(1));
    EXPECT_EQ(DataSystem::LevelDI::GetMaxLevelUnlocked(CharacterType::Melee), 4);
    // The character standing in the cell has to show the new level too, not just the saved record
    // above.
    EXPECT_EQ(cell(1)->GetCurrentActiveCharacter()->level, 4);
}

TEST_F(MergeControllerTest, SellingOverTheSellAreaCreditsThePriceAndEmptiesTheCell) {
    // The sell area comes with this prefab, so it must be in the scene before the drag reaches it.
    engine->Instantiate(engine->resources().Load<platform::SceneObject>("Prefab/Sell UI"));
    // One increase lifts the price from 100 to 405.
    DataSystem::LevelDI::IncreasePrice(CharacterType::Range);  // p = 405
    // The sale is checked as a difference, so the coins held at the start do not matter.
    const platform::Decimal before = DataSystem::Money::MoneyDI::Coin().Amount();
    cell(2)->SetCellInfo({CharacterType::Range, 2}, false);
    // The drag is split into its touches here so that the hover can be checked while the finger is
    // still down. The first touch picks up the character, the second moves it to a screen point
    // over the sell area, and the sale comes with the release.
    Touch(true, Screen(At(2)));
    Touch(true, {540, 260});
    auto* area = merge->currentCharactertDeleteArea.Lock();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isHover);
    EXPECT_FLOAT_EQ(area->content->localScale().x, 1.1f);
    // The release makes the sale: 202.5 + 101.25 = 303.75. That value is exact in a float, so the
    // decimal comparison needs no tolerance.
    Touch(false, {540, 260});
    // 405 x 0.5 + 405 x 0.5 x 0.25 x 2
    EXPECT_EQ(DataSystem::Money::MoneyDI::Coin().Amount() - before, platform::Decimal::FromFloat(303.75f));
    EXPECT_TRUE(cell(2)->IsEmpty());
    EXPECT_FALSE(area->isHover);
    EXPECT_FLOAT_EQ(area->content->localScale().x, 1.0f);
}

TEST_F(MergeControllerTest, SellingASpecialCharacterBringsBackWhatItCovered) {
    engine->Instantiate(engine->resources().Load<platform::SceneObject>("Prefab/Sell UI"));
    // Range 11 stands on Range 1 in cell 3. Selling it must not empty the cell as an ordinary sale
    // does: Range 1 returns and the special flag goes.
    Special(3, {CharacterType::Range, 11}, {CharacterType::Range, 1});
    Touch(true, Screen(At(3)));
    Touch(true, {540, 260});
    Touch(false, {540, 260});
    EXPECT_EQ(cell(3)->GetCellInfo(), CellInfo(CharacterType::Range, 1));
    EXPECT_FALSE(cell(3)->isHavingSpecialCharacter);
}

// Cells fill in the order of their ids. Cell 0 is taken, so the first purchase lands in cell 1,
// the next two fill cells 2 and 3, and the fourth returns false and changes nothing.
TEST_F(MergeControllerTest, BuyingFillsTheFirstEmptyCellAndAFullBoardRefuses) {
    cell(0)->SetCellInfo({CharacterType::Melee, 1}, false);
    EXPECT_TRUE(merge->AddCharacterToBoard(CharacterType::Range, 0));
    EXPECT_EQ(cell(1)->GetCellInfo(), CellInfo(CharacterType::Range, 0));
    EXPECT_TRUE(merge->AddCharacterToBoard(CharacterType::Melee, 0));
    EXPECT_TRUE(merge->AddCharacterToBoard(CharacterType::Melee, 0));
    EXPECT_FALSE(merge->AddCharacterToBoard(CharacterType::Melee, 0));
    EXPECT_EQ(board()->GetListEmptyCell().size(), 0u);
    EXPECT_EQ(board()->GetListCharacterOnBoard().size(), 4u);
}

TEST_F(MergeControllerTest, ASpecialCharacterOnAFullBoardCoversTheFirstLowestNonSpecialCell) {
    // Cells 1 and 2 tie at the lowest level, 1. The smaller id decides, so the first special
    // covers cell 1.
    const std::vector<CellInfo> content{{CharacterType::Melee, 3},
                                        {CharacterType::Range, 1},
                                        {CharacterType::Melee, 1},
                                        {CharacterType::Range, 2}};
    for (int id = 0; id < 4; ++id) cell(id)->SetCellInfo(content[static_cast<std::size_t>(id)], false);
    merge->AddSpecialCharacter(CharacterType::Melee, 10);
    EXPECT_TRUE(cell(1)->isHavingSpecialCharacter);
    EXPECT_EQ(cell(1)->oldCellInfo, content[1]);
    // By the same rule these three cover the remaining cells, whose levels are 1, 2 and 3. Cells
    // that already hold a special are passed over.
    for (int i = 0; i < 3; ++i) merge->AddSpecialCharacter(CharacterType::Range, 11);
    // Every cell is special now: one more covers nothing, since what a special covers would be lost.
    merge->AddSpecialCharacter(CharacterType::Melee, 12);
    for (int id = 0; id < 4; ++id) {
        EXPECT_TRUE(cell(id)->isHavingSpecialCharacter);
        EXPECT_EQ(cell(id)->oldCellInfo, content[static_cast<std::size_t>(id)]);
        EXPECT_NE(cell(id)->characterLevel, 12);
    }
    // Saving writes the covered characters, not the specials on top of them. The saved board
    // therefore equals the content set at the start, although every cell shows a special.
    board()->SaveMergeBoard(true);
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(MergeBoardDI::GetCellInfo(id), content[static_cast<std::size_t>(id)]);
}

TEST_F(MergeControllerTest, PairsAreHighlightedInTheMergePhaseOnly) {
    // Type and level must both match. The two Range 9 light up; Melee 9 has the same level but no
    // partner of its type, and cell 1 is empty.
    cell(0)->SetCellInfo({CharacterType::Range, 9}, false);
    cell(2)->SetCellInfo({CharacterType::Range, 9}, false);
    cell(3)->SetCellInfo({CharacterType::Melee, 9}, false);
    auto lit = [&](int id) { return cell(id)->vfxMergeable->gameObject()->activeFlag(); };
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    EXPECT_TRUE(lit(2));
    EXPECT_FALSE(lit(3));
    // Clearing puts out the highlights and leaves the characters in their cells. The pair is
    // therefore still there when the update runs in the fight phase, and only the phase keeps it
    // dark.
    merge->ClearBoard();
    EXPECT_FALSE(lit(0));
    level->gameState = LevelSystem::GameState::Fight;
    merge->UpdateMergeableCells();
    EXPECT_FALSE(lit(0));
}

TEST_F(MergeControllerTest, ClearBoardReturnsOnlyACharacterStillHeld) {
    cell(0)->SetCellInfo({CharacterType::Melee, 2}, false);
    // A finished drop onto an empty cell: pressing Fight afterwards replays nothing.
    Drag(At(0), At(1));
    EXPECT_EQ(cell(1)->GetCellInfo(), CellInfo(CharacterType::Melee, 2));
    merge->ClearBoard();
    EXPECT_EQ(cell(1)->GetCellInfo(), CellInfo(CharacterType::Melee, 2));
    EXPECT_TRUE(cell(0)->IsEmpty());
    // A held drag is put back when the fight starts.
    Touch(true, Screen(At(1)));
    // Moved over cell 3 without a release, so the character is away from its origin while cell 1
    // still owns it.
    Touch(true, Screen(At(3)));
    CharacterSystem::Character* held = cell(1)->GetCurrentActiveCharacter();
    EXPECT_NE(held->transform()->localPosition(), platform::Vector3(0));
    // Input goes off before the board is cleared, and no touch-up ever arrives. ClearBoard alone
    // has to end the drag: the character returns to cell 1 and cell 3, under the finger, receives
    // nothing.
    level->SetEnableMerge(false);
    merge->ClearBoard();
    EXPECT_EQ(held->transform()->localPosition(), platform::Vector3(0));
    EXPECT_EQ(cell(1)->GetCellInfo(), CellInfo(CharacterType::Melee, 2));
    EXPECT_TRUE(cell(3)->IsEmpty());
    EXPECT_FALSE(merge->firstSelectedCell.IsAlive());
}

// The same drag moves the character in the tests above; here the switch is the only difference, so
// cell 0 must keep it.
TEST_F(MergeControllerTest, WhileInputIsOffTouchesDoNothing) {
    cell(0)->SetCellInfo({CharacterType::Melee, 2}, false);
    level->SetEnableMerge(false);
    Drag(At(0), At(1));
    EXPECT_EQ(cell(0)->GetCellInfo(), CellInfo(CharacterType::Melee, 2));
}

}  // namespace
