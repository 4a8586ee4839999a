// The screen controller: a popup opened over the board switches the board's
// input off and closing it switches it back on only in the merge phase; the
// remove-ads offer's conditions; the result screen's result and coins; the coin fly's timing on the virtual
// clock; the gift buttons through the HUD.

#include <gtest/gtest.h>

#include "ads/policy/AdsDI.h"
#include "game/campaign/LevelDI.h"
#include "game/config/GameConfigLibrary.h"
#include "game/ui/LevelWinUI.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using namespace gametest;
using Morvane::ViewAnimSystem::ViewAnim;
using Morvane::ViewAnimSystem::ViewStatus;

// Drives the screen controller through a full HUD and checks what the player would see. Each test
// builds the HUD, then either taps a button or calls the controller directly, and reads view
// states, texts and active flags of objects found by name. Status reads a view's state from its
// ViewAnim component. Some tests change static game settings, so teardown resets the configuration
// before the base fixture takes down the rest.
class UIControllerTest : public HudTest {
protected:
    void TearDown() override {
        GameConfigLibrary::ResetForTests();
        HudTest::TearDown();
    }
    ViewStatus Status(const std::string& name) const {
        return Find(name)->GetComponent<ViewAnim>()->GetViewStatus();
    }
};

TEST_F(UIControllerTest, AGiftPopupSwitchesTheBoardInputOffAndClosingItOnOnlyInTheMergePhase) {
    struct Case {
        const char* name;
        LevelSystem::GameState stateAtClose;
        bool inputAfterClose;
    };
    const Case cases[] = {
        {"merge", LevelSystem::GameState::Merge, true},
        {"fight began meanwhile", LevelSystem::GameState::Fight, false},
        {"waiting", LevelSystem::GameState::WaitInput, false},
    };
    MakeHud();
    OpenMerge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again in the merge phase with input on. Without this, the false left
        // by the fight case would let the next case pass its check after opening, even if the
        // popup switched nothing off.
        level->gameState = LevelSystem::GameState::Merge;
        merge->enableCheckMergeInput = true;
        Tap(hud::kCoinGift);
        EXPECT_EQ(Status("Coin Gift Popup"), ViewStatus::Opened);
        EXPECT_FALSE(merge->enableCheckMergeInput);
        // The phase changes while the popup is open, so the result depends on the phase at
        // closing, not on the one at opening.
        level->gameState = c.stateAtClose;
        Tap(hud::kPopupClose);
        // The close gets 0.1 s to take effect. The check after it only asks that the view is no
        // longer Opened, so a view still on its way to closed passes too.
        engine->AdvanceSeconds(0.1f);
        EXPECT_NE(Status("Coin Gift Popup"), ViewStatus::Opened);
        EXPECT_EQ(merge->enableCheckMergeInput, c.inputAfterClose);
    }
}

TEST_F(UIControllerTest, TheRemoveAdsOfferOpensWithItsConditionsOnlyOnListedLevelsWhileAdsShow) {
    struct Case {
        const char* name;
        int level;
        bool removed;
        bool withConditions;
        bool opens;
    };
    // Levels 5 and 4 are on either side of the list {3, 5, 9}. The last case breaks both
    // conditions at once, level 4 with ads removed, and must still open because the conditions are
    // not asked for.
    const Case cases[] = {
        {"listed level", 5, false, true, true},
        {"level not listed", 4, false, true, false},
        {"ads removed", 5, true, true, false},
        {"without conditions", 4, true, false, true},
    };
    MakeHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfigLibrary::listLevelShowRemoveAdsPopup = {3, 5, 9};
        DataSystem::LevelDI::SetCurrentLevel(c.level);
        Morvane::AdsSystem::AdsDI::SetRemovedAdsForeverStatus(c.removed);
        // Closes what the previous case may have opened; otherwise a popup left open would count
        // as opened by this call.
        Find("Remove Ads Popup")->GetComponent<ViewAnim>()->CloseInstant();
        controller->OpenRemoveAdsUI(c.withConditions);
        engine->RunFrame();
        EXPECT_EQ(Status("Remove Ads Popup") == ViewStatus::Opened, c.opens);
    }
}

TEST_F(UIControllerTest, CoinsFlyForTwiceTheirTimeAndTheCounterComesBack) {
    MakeHud();
    bool landed = false;
    controller->DoCoinFly(100, 500, false);
    EXPECT_EQ(Status("Coin Fly"), ViewStatus::Opened);
    EXPECT_FALSE(Find("Coin Counter")->activeFlag());
    EXPECT_EQ(Text("Coin Bar"), "100");
    // Three coins pop in 0.1 s each, 0.1 s pause, three leave 0.03 s apart:
    // T = 0.49 s, then the count-up starts and the callback waits T more.
    float t = 0;
    // Runs 1/60 s frames up to a time measured from the start of the fly, since t carries over
    // between calls. The 1e-4 margin absorbs rounding in the sum: until(0.45f) runs 27 frames and
    // until(0.95f) runs 30 more.
    auto until = [&](float seconds) {
        while (t + 1.0f / 60 <= seconds + 1e-4f) {
            engine->RunFrame();
            t += 1.0f / 60;
        }
    };
    // Just before T = 0.49 s, so the count-up has not begun.
    until(0.45f);
    EXPECT_EQ(Text("Coin Bar"), "100");
    EXPECT_TRUE(Find("Coin")->activeFlag());
    // The callback is due at 2 x 0.49 = 0.98 s. The counter must still be hidden at 0.95 s and
    // back by 1.05 s.
    until(0.95f);
    EXPECT_FALSE(Find("Coin Counter")->activeFlag());
    until(1.05f);
    landed = Find("Coin Counter")->activeFlag();
    EXPECT_TRUE(landed);
    EXPECT_EQ(Text("Coin Bar"), "500");
    EXPECT_NE(Status("Coin Fly"), ViewStatus::Opened);
    // Every coin is back at its place, hidden.
    auto coins = Find("Coin Fly")->GetComponentsInChildren<platform::RectTransform>(true);
    // The search above passes true to include inactive objects; the coins looked for here are
    // hidden.
    int hidden = 0;
    for (auto* c : coins)
        if (c->gameObject()->name() == "Coin" && !c->gameObject()->activeFlag()) ++hidden;
    EXPECT_EQ(hidden, 3);
}

TEST_F(UIControllerTest, ALevelEndOpensTheResultScreenWithTheResultAndTheCoins) {
    MakeHud();
    controller->OnLevelFinished(false, 3, 77);
    engine->RunFrame();
    EXPECT_EQ(Status("Level Win"), ViewStatus::Opened);
    auto* screen = Find("Level Win")->GetComponent<UI::LevelWinUI>();
    EXPECT_FALSE(screen->isWinning);
    // 77 has an exact float value, so comparing for equality is sound.
    EXPECT_EQ(screen->coinEarned, 77.0f);
}

TEST_F(UIControllerTest, TheGiftButtonsShowHideAndGiveTheirPositions) {
    MakeHud();
    // Hiding comes first, so the later check for a visible button cannot pass merely because it
    // was visible from the start.
    controller->SetEnableCharacterGiftButton(false);
    EXPECT_FALSE(Active("Character Gift"));
    controller->SetEnableCharacterGiftButton(true);
    EXPECT_TRUE(Active("Character Gift"));
    EXPECT_EQ(controller->GetCoinGiftButtonPosition(), Find("Coin Gift")->transform()->position());
    EXPECT_EQ(controller->GetCharacterGiftButtonPosition(), Find("Character Gift")->transform()->position());
}

}  // namespace
