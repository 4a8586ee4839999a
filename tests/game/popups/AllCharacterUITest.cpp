// The character collection as the game scene holds it: ten cards per type
// with the table's icon, damage and health, unlocked up to the highest level
// the merges saved for that type (also after more merges, at the next
// opening), a tab per type, and the first tab at every opening.

#include <gtest/gtest.h>

#include "game/data/CharacterCombatTable.h"
#include "game/popups/AllCharacterUI.h"
#include "platform/ui/ScrollRect.h"
#include "platform/values/NumberFormat.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using CharacterSystem::CharacterType;
using DataSystem::CharacterCombatTable;
using DataSystem::LevelDI;
using UI::AllCharacterUI;
using UI::CharacterCardUI;

// Opens the library through the UI manager and compares its cards with the combat table and the
// saved unlock levels. Saved levels are written first, then the screen is opened or a tab clicked,
// and the cards are read back as a row of flags. One list of cards serves whichever tab is
// selected, so a tab change refills it. The screen object outlives a closing, which lets a test
// keep its pointer across two openings.
class AllCharacterUITest : public popupstest::PopupsTest {
protected:
    AllCharacterUI* OpenLibrary() {
        ui().OpenLibrary();
        engine->RunFrames(20);
        return Find<AllCharacterUI>();
    }
    static std::vector<bool> Unlocked(AllCharacterUI* screen) {
        std::vector<bool> out;
        for (const auto& card : screen->listCardUI) out.push_back(card.Lock()->IsUnlocked());
        return out;
    }
    // Builds the expected flags, one per level from 0 to the maximum: UpTo(4) is five true values,
    // then false. Comparing whole vectors therefore checks the number of cards as well as their
    // state.
    static std::vector<bool> UpTo(int level) {
        std::vector<bool> out;
        for (int l = 0; l <= CharacterCombatTable::maxCharacterLevel; ++l) out.push_back(l <= level);
        return out;
    }
    // Counts only direct children that are active, so hidden children of the container do not add
    // to the number.
    static int Cards(platform::Transform* container) {
        int n = 0;
        for (platform::Transform* child : container->children())
            n += child->gameObject()->activeFlag() ? 1 : 0;
        return n;
    }
};

TEST_F(AllCharacterUITest, TheCardsShowTheTableAndTheLevelsTheMergesReached) {
    // The two types get different levels so that a tab showing the other type's progress would
    // fail.
    LevelDI::SetMaxLevelUnlocked(CharacterType::Melee, 4);
    LevelDI::SetMaxLevelUnlocked(CharacterType::Range, 1);
    StartScene();
    AllCharacterUI* screen = OpenLibrary();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->listCardUI.size(), 10u);
    EXPECT_EQ(Unlocked(screen), UpTo(4));
    for (int level = 0; level < 10; ++level) {
        CharacterCardUI* card = screen->listCardUI[static_cast<std::size_t>(level)].Lock();
        EXPECT_EQ(card->imagePreviewUnlocked.Lock()->sprite(),
                  CharacterCombatTable::GetIcon(CharacterType::Melee, level));
        // A locked card holds the same picture as an unlocked one; the null check after it keeps
        // two missing sprites from passing as equal.
        EXPECT_EQ(card->imagePreviewLocked.Lock()->sprite(), card->imagePreviewUnlocked.Lock()->sprite());
        EXPECT_NE(card->imagePreviewUnlocked.Lock()->sprite(), nullptr);
        EXPECT_EQ(
            Text(card->textDamage),
            platform::FormatFloat(CharacterCombatTable::GetDamagePerHit(CharacterType::Melee, level), "0"));
        EXPECT_EQ(Text(card->textHealth),
                  platform::FormatFloat(CharacterCombatTable::GetHealth(CharacterType::Melee, level), "0"));
    }
    UI::TabButton* melee = screen->listTabButton[0].Lock();
    UI::TabButton* range = screen->listTabButton[1].Lock();
    EXPECT_TRUE(Shown(melee->tabGroup));
    EXPECT_FALSE(Shown(range->tabGroup));
    EXPECT_TRUE(Shown(melee->activeGroup));
    EXPECT_FALSE(Shown(melee->inactiveGroup));

    ASSERT_TRUE(range->button.Lock()->Click());
    // Read without running a frame: the click itself must refill the list.
    EXPECT_EQ(Unlocked(screen), UpTo(1));
    EXPECT_TRUE(Shown(range->tabGroup));
    EXPECT_FALSE(Shown(melee->tabGroup));
    EXPECT_TRUE(Shown(range->activeGroup));
    EXPECT_TRUE(Shown(melee->inactiveGroup));
    // Range is unlocked only up to level 1, so this card is locked and must still carry the icon
    // of its own type.
    EXPECT_EQ(screen->listCardUI[3].Lock()->imagePreviewUnlocked.Lock()->sprite(),
              CharacterCombatTable::GetIcon(CharacterType::Range, 3));
    // Lets a frame pass before the children are counted and the scroll position is read.
    engine->RunFrame();
    EXPECT_EQ(Cards(range->listCardContainer.Lock()), 10);
    // A normalized position of 1 is the top of the list.
    EXPECT_FLOAT_EQ(range->listCardContainer.Lock()
                        ->GetComponentInParent<platform::ScrollRect>(true)
                        ->verticalNormalizedPosition(),
                    1);
}

TEST_F(AllCharacterUITest, MoreMergesUnlockMoreCardsAndTheScreenOpensOnItsFirstTab) {
    LevelDI::SetMaxLevelUnlocked(CharacterType::Melee, 4);
    StartScene();
    AllCharacterUI* screen = OpenLibrary();
    // Leaves the second tab selected, so that finding the first one later proves the reset at
    // opening.
    ASSERT_TRUE(screen->listTabButton[1].Lock()->button.Lock()->Click());
    ui().CloseLibrary();
    // Gives the closing time to finish before the level changes and the library opens again.
    RunSeconds(1);
    // Merges of the next level reach melee 7 (what a merge saves).
    LevelDI::SetMaxLevelUnlocked(CharacterType::Melee, 7);
    OpenLibrary();
    EXPECT_TRUE(Shown(screen->listTabButton[0].Lock()->tabGroup)) << "the first tab again";
    EXPECT_EQ(Unlocked(screen), UpTo(7));
    engine->RunFrame();
    // Cards left over from the first opening would push this count above ten.
    EXPECT_EQ(Cards(screen->listTabButton[0].Lock()->listCardContainer.Lock()), 10)
        << "the old cards are gone";
}

}  // namespace
