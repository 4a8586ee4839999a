// The HUD: the first touch starts the run only when it hits at most one
// screen element and no popup is open; the groups follow the level flow; the
// level label; the cross-promotion levels; the cheat buttons follow cheat
// mode while the HUD lives; hide-UI and add-enemy through touches.

#include <gtest/gtest.h>

#include "game/board/MergeCellManager.h"
#include "game/campaign/LevelDI.h"
#include "game/cheat/CheatDI.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using namespace gametest;
using CheatSystem::CheatDI;

// Drives the HUD that MakeHud builds with taps at fixed screen points and with calls on the screen
// controller, then reads which named objects are active, what the labels say and what the board
// holds. Level and cheat mode live outside the HUD, so several tests set them before MakeHud to
// see the HUD start in that state, and others change them later to see it follow.
class LevelUITest : public HudTest {};

TEST_F(LevelUITest, TheFirstTouchStartsTheRunWhenItHitsAtMostOneElement) {
    struct Case {
        const char* name;
        platform::Vector2 at;
        bool starts;
    };
    // The third point hits two elements, the button and the label on it, which is one more than a
    // first touch may hit.
    const Case cases[] = {
        {"nothing hit", hud::kNothing, true},
        {"one image", hud::kTapHint, true},
        {"a button and its label", hud::kSpin, false},
    };
    MakeHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases start the run, so each case goes back to the waiting state before
        // its tap.
        controller->ResetUI();
        engine->RunFrame();
        Tap(c.at);
        EXPECT_EQ(hud->isWaitingPlay, !c.starts);
        EXPECT_EQ(Active("Running Group"), c.starts);
        EXPECT_EQ(Active("Wait Group"), !c.starts);
    }
}

TEST_F(LevelUITest, TheFirstTouchIsIgnoredWhileAPopupIsOpen) {
    MakeHud();
    controller->OpenCoinGiftUI();
    engine->RunFrame();
    ASSERT_TRUE(controller->IsAnyPopupOpen());
    Tap(hud::kNothing);
    EXPECT_TRUE(hud->isWaitingPlay);
    EXPECT_FALSE(Active("Running Group"));
    controller->CloseCoinGiftUI();
    // A little time passes after closing so that the popup no longer counts as open when the same
    // point is tapped again.
    engine->AdvanceSeconds(0.1f);
    Tap(hud::kNothing);
    EXPECT_FALSE(hud->isWaitingPlay);
}

TEST_F(LevelUITest, TheGroupsFollowTheLevelFlowAndTheLabelShowsTheLevel) {
    DataSystem::LevelDI::SetCurrentLevel(7);
    MakeHud();
    EXPECT_EQ(Text("Level Label"), "关卡 7");
    Tap(hud::kNothing);
    controller->ShowMergeUI();
    EXPECT_TRUE(Active("Battle Group"));
    EXPECT_FALSE(Active("Running Group"));
    controller->StartFightUI();
    // During the fight none of the three groups is shown; the check fails if even one is still
    // active.
    EXPECT_FALSE(Active("Battle Group") || Active("Running Group") || Active("Wait Group"));
    DataSystem::LevelDI::SetCurrentLevel(8);
    controller->ResetUI();
    engine->RunFrame();
    EXPECT_TRUE(Active("Wait Group"));
    EXPECT_TRUE(hud->isWaitingPlay);
    EXPECT_EQ(Text("Level Label"), "关卡 8");
}

TEST_F(LevelUITest, TheCrossPromotionShowsOnLevelsOneSixAndElevenWithFive) {
    // With a period of 5 the levels shown are those that leave remainder 1: 6 and 11 do, while 5
    // and 10 leave 0 and 2 leaves 2.
    for (int level : {1, 6, 11}) EXPECT_TRUE(UI::LevelUI::ShowsCross(true, level, 5)) << level;
    for (int level : {2, 5, 10}) EXPECT_FALSE(UI::LevelUI::ShowsCross(true, level, 5)) << level;
    EXPECT_FALSE(UI::LevelUI::ShowsCross(false, 1, 5));
    EXPECT_TRUE(UI::LevelUI::ShowsCross(true, 1, 0));  // 0 compares the level itself
    EXPECT_FALSE(UI::LevelUI::ShowsCross(true, 2, 0));
    EXPECT_FALSE(UI::LevelUI::ShowsCross(true, 1, -1));  // -1 compares 0
    // The defaults (on, every 5 levels) on the HUD itself.
    DataSystem::LevelDI::SetCurrentLevel(6);
    MakeHud();
    EXPECT_TRUE(Active("Cross Ads"));
    DataSystem::LevelDI::SetCurrentLevel(10);
    controller->ResetUI();
    EXPECT_FALSE(Active("Cross Ads"));
}

TEST_F(LevelUITest, TheCheatButtonsFollowCheatModeAndTheHudStopsListeningWhenDestroyed) {
    MakeHud();
    EXPECT_FALSE(Active("Hide UI"));
    EXPECT_FALSE(Active("Add Enemy"));
    CheatDI::CheatStatus(true);
    EXPECT_TRUE(Active("Hide UI"));
    EXPECT_TRUE(Active("Add Enemy"));
    // Taken while the HUD still listens, so the count after its destruction must be lower by
    // exactly one, whoever else is subscribed.
    const std::size_t listening = CheatDI::onCheatStatusChanged().observerCount();
    engine->Destroy(hudRoot);
    engine->RunFrame();
    EXPECT_EQ(CheatDI::onCheatStatusChanged().observerCount(), listening - 1);
    CheatDI::CheatStatus(false);  // reaches no destroyed HUD
}

TEST_F(LevelUITest, HideUITurnsTheHudTransparentAndBack) {
    CheatDI::CheatStatus(true);
    MakeHud();
    auto* hideImage = Find("Hide UI")->GetComponent<platform::Image>();
    Tap(hud::kHideUI);
    EXPECT_TRUE(CheatDI::IsHidingUI());
    // Only the alpha goes to zero. The button must still take the second tap, which has to bring
    // back its own colour, alpha 0.75 included, and not plain white.
    EXPECT_EQ(hideImage->color.a, 0.0f);
    EXPECT_EQ(hideImage->color.r, 1.0f);
    EXPECT_FALSE(Find("Level Label")->GetComponent<platform::TextLabel>()->enabled());
    Tap(hud::kHideUI);
    EXPECT_FALSE(CheatDI::IsHidingUI());
    EXPECT_EQ(hideImage->color, (platform::Color{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_TRUE(Find("Level Label")->GetComponent<platform::TextLabel>()->enabled());
}

TEST_F(LevelUITest, AnAddEnemyTextThatIsNoIntegerIsLoggedAndIgnored) {
    CheatDI::CheatStatus(true);
    MakeHud();
    auto* field = Find("Add Enemy")->GetComponent<platform::InputField>();
    // Reads the cell anew at each call, so the same index can be checked before and after a tap.
    auto enemy = [this](int i) {
        return board->listEnemyMergeCells[static_cast<std::size_t>(i)]->GetCellInfo();
    };
    // The refused text leaves cell 0 at its default value. The empty text then fills that same
    // cell with level 0, and the 4 goes to cell 1, the next free one.
    field->set_text("abc");
    Tap(hud::kAddEnemy);
    EXPECT_EQ(enemy(0), DataSystem::MergeBoardData::CellInfo());
    EXPECT_TRUE(log.Contains("The enemy level is not a whole number"));
    field->set_text("");  // empty: level 0
    Tap(hud::kAddEnemy);
    EXPECT_EQ(enemy(0), (DataSystem::MergeBoardData::CellInfo(CharacterSystem::CharacterType::Range, 0)));
    field->set_text("4");
    Tap(hud::kAddEnemy);
    EXPECT_EQ(enemy(1), (DataSystem::MergeBoardData::CellInfo(CharacterSystem::CharacterType::Range, 4)));
}

}  // namespace
