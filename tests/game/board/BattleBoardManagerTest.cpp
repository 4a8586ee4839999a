// The board's saved content, its formation loading with the turn past the
// last authored formation, and the board gifts' drop rule.

#include "game/board/BattleGift.h"
#include "game/board/MergeBoardDI.h"
#include "game/campaign/LevelDI.h"
#include "game/cheat/CheatDI.h"
#include "game/data/SavedValue.h"
#include "tests/game/BoardFixture.h"

namespace {

using namespace BattleBoardSystem;
using CharacterSystem::CharacterType;
using DataSystem::MergeBoardData::CellInfo;
using DataSystem::MergeBoardData::MergeBoardDI;

// GoogleTest builds a new fixture for each test, and the constructor runs before SetUp, so the
// formation resources are registered before a test can build a board. Number 4 is left out on
// purpose: the gap separates the run 1 to 3 from formation 5.
class BattleBoardManagerTest : public gametest::BoardTest {
protected:
    BattleBoardManagerTest() {
        for (int n = 1; n <= 3; ++n)
            assets.Resource(BattleLevelManager::FormationPath(n),
                            gametest::FormationTemplate("F" + std::to_string(n)));
        assets.Resource(BattleLevelManager::FormationPath(5), gametest::FormationTemplate("F5"));
    }
    // Replaces the current board, if there is one, with a fresh one that fills itself from the
    // save and the current level. Anything a test wants loaded must therefore be stored before
    // this call. The old board is destroyed at once, so the two never stand side by side.
    void NewBoard(int cells = 4) {
        if (BattleBoardManager* old = board()) engine->DestroyImmediate(old->gameObject());
        MakeBoard(cells);
    }
};

TEST_F(BattleBoardManagerTest, TheBoardIsSavedAndLoadedAgain) {
    NewBoard();
    cell(0)->SetCellInfo({CharacterType::Melee, 4}, false);
    cell(2)->SetCellInfo({CharacterType::Range, 7}, false);
    cell(3)->SetCellInfo({CharacterType::Melee, 1}, false);
    // The special stands on top of the Melee 1 already in the cell. The save must record that
    // covered character, since writing Range 12 would make a temporary character permanent.
    cell(3)->SpawnSpecialCharacter({CharacterType::Range, 12}, {CharacterType::Melee, 1});
    board()->SaveMergeBoard(true);
    Reopen();
    NewBoard();
    EXPECT_EQ(cell(0)->GetCellInfo(), CellInfo(CharacterType::Melee, 4));
    EXPECT_TRUE(cell(1)->IsEmpty());
    EXPECT_EQ(cell(2)->GetCellInfo(), CellInfo(CharacterType::Range, 7));
    EXPECT_EQ(cell(3)->GetCellInfo(), CellInfo(CharacterType::Melee, 1));  // what the special covered
    EXPECT_EQ(cell(0)->GetCurrentActiveCharacter()->level, 4);
    EXPECT_EQ(cell(2)->GetCurrentActiveCharacter()->characterType, CharacterType::Range);
    // Cells 0, 2 and 3 give one character each; the empty cell 1 adds none.
    EXPECT_EQ(board()->GetListCharacterOnBoard().size(), 3u);
}

TEST_F(BattleBoardManagerTest, DeadCharactersAreKeptOnlyWhenAsked) {
    NewBoard();
    cell(0)->SetCellInfo({CharacterType::Melee, 4}, false);
    cell(1)->SetCellInfo({CharacterType::Range, 2}, false);
    // Only this fighter is given health, so the one in cell 0 counts as dead when the board is
    // saved.
    cell(1)->GetCurrentActiveCharacter()->GetComponent<CombatSystem::CharacterCombat>()->currentHealth = 5;
    board()->SaveMergeBoard(false);
    EXPECT_EQ(MergeBoardDI::GetCellInfo(0), CellInfo());
    EXPECT_EQ(MergeBoardDI::GetCellInfo(1), CellInfo(CharacterType::Range, 2));
    // Saving with false emptied only the stored entry. The character still stands in cell 0, so
    // saving with true can write it back.
    board()->SaveMergeBoard(true);
    EXPECT_EQ(MergeBoardDI::GetCellInfo(0), CellInfo(CharacterType::Melee, 4));
}

TEST_F(BattleBoardManagerTest, AnUnknownSavedTypeLoadsAnEmptyCell) {
    // Writes the raw string past the typed API, and before the board exists, because the cell
    // reads its type while the board is being built.
    DataSystem::SavedValue(MergeBoardDI::mergeBoard_key, "cell2", MergeBoardDI::characterType_key)
        .SetString("giant");
    NewBoard();
    EXPECT_TRUE(cell(2)->IsEmpty());
    EXPECT_TRUE(log.Contains("cannot find this character typegiant"));
}

TEST_F(BattleBoardManagerTest, FormationsPastTheLastAuthoredOneComeInTurn) {
    // 1..3 are contiguous; 5 stands after a gap and does not count.
    struct Row {
        int level;
        const char* formation;
        bool logged;
    };
    // With three contiguous formations the expected number is (level - 1) % 3 + 1: level 4 gives
    // 1, level 5 gives 2 although F5 exists, and level 9 gives 8 % 3 + 1 = 3.
    for (const Row& row : std::vector<Row>{
             {1, "F1", false}, {3, "F3", false}, {4, "F1", true}, {5, "F2", true}, {9, "F3", true}}) {
        SCOPED_TRACE(row.level);
        DataSystem::LevelDI::SetCurrentLevel(row.level);
        log.Clear();
        NewBoard(1);
        auto* levels = board()->GetComponentInChildren<BattleLevelManager>();
        ASSERT_TRUE(levels->currentLevel.IsAlive());
        EXPECT_EQ(levels->currentLevel->name(), std::string(row.formation) + "(Clone)");
        // Adding 1 to the char pointer skips the "F", so "F3" ends the message as "3".
        const std::string turn = "Battle level " + std::to_string(row.level) +
                                 " is not authored, playing battle level " + std::string(row.formation + 1);
        EXPECT_EQ(log.Contains(turn), row.logged);
    }
    // The second argument is the length of the contiguous run: 7 wraps to 6 % 3 + 1 = 1, while 2
    // lies inside the run and stays 2.
    EXPECT_EQ(BattleLevelManager::FormationNumber(7, 3), 1);
    EXPECT_EQ(BattleLevelManager::FormationNumber(2, 3), 2);
}

TEST_F(BattleBoardManagerTest, CheatModeShowsTheEnemyCellsInsteadOfAFormation) {
    // The mode is chosen while the board is built, so the flag has to be set first.
    CheatSystem::CheatDI::CheatStatus(true);
    MakeBoard(2, 2);
    EXPECT_TRUE(board()->enemyMergeCells->activeInTree());
    auto* levels = board()->GetComponentInChildren<BattleLevelManager>();
    EXPECT_FALSE(levels->currentLevel.IsAlive());
    // With no formation alive, the enemy list has to come from the enemy cells.
    merge->AddEnemy(CharacterType::Range, 3);
    ASSERT_EQ(levels->GetListEnemy().size(), 1u);
    EXPECT_EQ(levels->GetListEnemy()[0]->level, 3);
}

TEST_F(BattleBoardManagerTest, TheCoinGiftDropsOnEveryStepthStart) {
    struct Row {
        int s, step, start;
        bool drops;
    };
    // A gift drops when s % step equals start: 6 % 4 = 2 matches, 4 % 4 = 0 does not. A step of 0
    // needs its own path, since a remainder by zero is undefined.
    for (const Row& row : std::vector<Row>{{2, 4, 2, true},
                                           {6, 4, 2, true},
                                           {4, 4, 2, false},
                                           {3, 0, 3, true},  // a step of 0 compares s itself
                                           {3, 0, 0, false},
                                           {7, -1, 0, true},  // a step of -1 leaves no remainder
                                           {7, -1, 1, false}}) {
        SCOPED_TRACE(row.s);
        EXPECT_EQ(BattleCoinGift::IsGiftStart(row.s, row.step, row.start), row.drops);
    }
}

}  // namespace
