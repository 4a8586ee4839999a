// The new-character popup: the table's icon and rounded numbers of the new
// level, and its close button going through the screen controller.

#include <gtest/gtest.h>

#include "game/data/CharacterCombatTable.h"
#include "game/popups/NewCharacterPopup.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using CharacterSystem::CharacterType;
using Morvane::ViewAnimSystem::ViewStatus;

using NewCharacterPopupTest = popupstest::PopupsTest;

// Unlocks a level 5 melee character through the screen controller and checks the opened popup's
// icon and numbers, then clicks its button and expects the controller's view to end up closed. A
// second of frames after each step lets the view finish its animation before its status is read.
TEST_F(NewCharacterPopupTest, ItShowsTheNewLevelAndClosesThroughTheScreenController) {
    StartScene();
    auto* popup = Find<UI::NewCharacterPopup>();
    ASSERT_NE(popup, nullptr);
    popup->SetInfo(CharacterType::Melee, 5, 41.5f, 300.4f);
    ui().OnUnlockNewCharacter(CharacterType::Melee, 5, 41.5f, 300.4f);
    RunSeconds(1);
    EXPECT_EQ(Status(ui().newCharacterPopup), ViewStatus::Opened);
    EXPECT_EQ(popup->imagePreview.Lock()->sprite(),
              DataSystem::CharacterCombatTable::GetIcon(CharacterType::Melee, 5));
    EXPECT_NE(popup->imagePreview.Lock()->sprite(), nullptr);
    // The labels show whole numbers, rounded to the nearest: 41.5 becomes 42 and 300.4 becomes
    // 300.
    EXPECT_EQ(Text(popup->textDamage), "42");
    EXPECT_EQ(Text(popup->textHealth), "300");
    platform::Button* close = nullptr;
    // Inactive buttons are searched too, and the last one found is kept as the close button.
    // Another button added after it in the popup would be clicked instead.
    for (platform::Button* b : popup->gameObject()->GetComponentsInChildren<platform::Button>(true))
        close = b;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Click());
    RunSeconds(1);
    EXPECT_EQ(Status(ui().newCharacterPopup), ViewStatus::Closed);
}

}  // namespace
