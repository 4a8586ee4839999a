// The game scene's HUD as shipped: the screen controller reaches the HUD
// view, the coin counter and the coin-fly overlay; the HUD holds its groups,
// buttons, three key slots and its buy buttons; a first touch on the empty
// screen starts the run (one on the spin button opens the wheel instead) and the merge group shows the three
// buy buttons; the coin fly plays its sound.

#include <gtest/gtest.h>

#include "app/Registration.h"
#include "game/data/CharacterCombatTable.h"
#include "game/popups/CharacterGiftUIManager.h"
#include "game/popups/NewCharacterPopup.h"
#include "game/ui/CoinFlyUI.h"
#include "game/ui/KeyCollectedIndicator.h"
#include "platform/audio/SoundBank.h"
#include "platform/values/NumberFormat.h"
#include "tests/game/ui/HudFixture.h"
#include "tests/support/SourceDir.h"

namespace {

using namespace gametest;

class HudSceneTest : public HudTest {
protected:
    std::filesystem::path AssetsFolder() const override { return ::test::SourceDir() / "assets"; }
    // The scene holds the whole game: the player's registry.
    void RegisterTypes(platform::ComponentRegistry& registry) override {
        HudTest::RegisterTypes(registry);
        player::RegisterAllTypes(registry);
    }
};

TEST_F(HudSceneTest, TheShippedHudIsWiredAndTakesTheFirstTouch) {
    ASSERT_TRUE(engine->LoadScene("SandBox"));
    engine->AdvanceSeconds(0.6f);
    UI::UIController* ui = UI::UIController::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->LevelUI.IsAlive());
    UI::LevelUI* levelUI = ui->LevelUI->GetComponent<UI::LevelUI>();
    ASSERT_NE(levelUI, nullptr);
    for (bool alive :
         {levelUI->textLevel.IsAlive(), levelUI->groupUIWaitPlay.IsAlive(), levelUI->groupUIRunning.IsAlive(),
          levelUI->groupUIBattle.IsAlive(), levelUI->crossAdsGameObject.IsAlive(),
          levelUI->buttonSpin.IsAlive(), levelUI->buttonFight.IsAlive(), levelUI->buttonCoinGift.IsAlive(),
          levelUI->buttonMonsterGift.IsAlive(), levelUI->buttonHideUI.IsAlive(),
          levelUI->keyCollectedIndicator.IsAlive()})
        EXPECT_TRUE(alive);
    EXPECT_EQ(levelUI->buttonsAddEnemy.size(), 2u);
    EXPECT_EQ(levelUI->keyCollectedIndicator->listKeyUI.size(), 3u);
    ASSERT_TRUE(ui->coinFlyUI.IsAlive());
    UI::CoinFlyUI* fly = ui->coinFlyUI->GetComponent<UI::CoinFlyUI>();
    ASSERT_NE(fly, nullptr);
    EXPECT_FALSE(fly->listCoinFly.empty());
    EXPECT_TRUE(ui->buttonCoinMain.IsAlive());
    EXPECT_FALSE(ui->listOriginalColor.empty());
    EXPECT_EQ(levelUI->groupUIBattle->GetComponentsInChildren<UI::ButtonAddCharacterMerge>(true).size(), 3u);
    EXPECT_EQ(levelUI->textLevel->text(), "关卡 1");

    ASSERT_TRUE(levelUI->isWaitingPlay);
    Tap({120, 1520});  // the spin button and its label: not the first touch, but a click
    EXPECT_TRUE(levelUI->isWaitingPlay);
    ASSERT_TRUE(ui->spinUI.IsAlive());
    EXPECT_EQ(ui->spinUI->GetViewStatus(), Morvane::ViewAnimSystem::ViewStatus::Opening);
    EXPECT_TRUE(ui->IsAnyPopupOpen());
    ui->spinUI->CloseInstant();
    engine->RunFrame();
    Tap({540, 1200});
    EXPECT_FALSE(levelUI->isWaitingPlay);
    EXPECT_TRUE(levelUI->groupUIRunning->activeInTree());
    ui->ShowMergeUI();
    EXPECT_TRUE(levelUI->groupUIBattle->activeInTree());

    // The coin fly plays its coin sound once its five coins have left (0.75 s).
    platform::SoundBank& bank = platform::SoundBank::Current();
    const int playing = bank.playingCount();
    ui->DoCoinFly(0, 300, false);
    engine->AdvanceSeconds(0.2f);
    EXPECT_EQ(bank.playingCount(), playing);
    engine->AdvanceSeconds(0.7f);
    EXPECT_EQ(bank.playingCount(), playing + 1);
    engine->AdvanceSeconds(1.0f);
    EXPECT_TRUE(ui->buttonCoinMain->activeInTree());

    // The popups get their character from the controller.
    ui->OnUnlockNewCharacter(CharacterSystem::CharacterType::Melee, 3, 12, 340);
    auto* popup = ui->newCharacterPopup->GetComponent<UI::NewCharacterPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->textDamage.IsAlive() && popup->textHealth.IsAlive());
    EXPECT_EQ(popup->textDamage->text(), "12");
    EXPECT_EQ(popup->textHealth->text(), "340");
    ui->SetCharacterGiftInfo(CharacterSystem::CharacterType::Range, 2);
    auto* gift = ui->characterGiftUI->GetComponent<UI::CharacterGiftUIManager>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->characterType, CharacterSystem::CharacterType::Range);
    EXPECT_EQ(gift->lv, 2);
    ASSERT_TRUE(gift->textHealth.IsAlive());
    EXPECT_EQ(gift->textHealth->text(), platform::FormatFloat(DataSystem::CharacterCombatTable::GetHealth(
                                                                  CharacterSystem::CharacterType::Range, 2),
                                                              "0"));
}

}  // namespace
