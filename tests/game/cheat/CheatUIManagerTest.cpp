// The cheat menu on its shipped view: each button's toast and effect, the
// level select's answers to bad input, and the colour swatches recolouring
// the board's and the sky's materials and the fog through the colour window.
// The level reload is seen through CheatUIManager::reloadLevel, the menu's
// one way to the level flow's RetryLevel.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/policy/AdsDI.h"
#include "game/campaign/LevelDI.h"
#include "game/cheat/ButtonPickColor.h"
#include "game/cheat/PopupColorPickerManager.h"
#include "game/level/LevelController.h"
#include "game/money/MoneyDI.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/sdk/mediation/SimulatedMediationSdk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/cheat/CheatFixture.h"

namespace CheatSystem {
namespace {

// Clicks the cheat menu's buttons and reads the outcome from the saved flags, the toasts on
// screen, the log and the materials. Each test starts with the menu already open and with
// reloadLevel replaced by a counter. In the colour tests a swatch opens a colour window shared by
// the swatches, the pick returns to the swatch as the window closes, and the swatch's paired
// button then copies it to the target. Views, windows and the reload hook are static state, which
// the base fixture resets before and after each test.
class CheatUIManagerTest : public gametest::CheatTest {
protected:
    void SetUp() override {
        CheatTest::SetUp();
        // Set after the base SetUp, which clears the hook. The lambda captures this fixture, so it
        // must not outlive it; the base TearDown sets the hook back to null.
        CheatUIManager::reloadLevel = [this] { ++reloads; };
        menu = OpenCheatMenu();
        ASSERT_TRUE(menu.IsAlive());
    }
    // Picks `color` on the swatch's colour window and closes it with its close button.
    void PickWithCloseButton(ButtonPickColor& swatch, const platform::Color& color) {
        Click(swatch.button);
        engine->AdvanceSeconds(0.5f);
        auto* window = Morvane::WindowSystem::WindowManager::GetWindow(PopupColorPickerManager::windowName);
        // A failed ASSERT leaves only this helper, and the calling test carries on with its own
        // checks.
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsOpened());
        auto* popup = window->gameObject()->GetComponent<PopupColorPickerManager>();
        EXPECT_EQ(popup->GetPickedColor(), swatch.CurrentColor())
            << "the window opens on the swatch's colour";
        // The colour is set on the picker alone. The swatch has to receive it from the closing
        // window, which callers check through CurrentColor.
        popup->colorPicker->SetColor(color);
        Click(popup->buttonClose);
        engine->AdvanceSeconds(0.5f);
        EXPECT_TRUE(window->IsClosed());
    }
    platform::Ref<CheatUIManager> menu;
    int reloads = 0;
};

TEST_F(CheatUIManagerTest, EnablingCheatModeIsAnnouncedToastedAndReloadsTheLevel) {
    std::vector<bool> heard;
    auto sub = Morvane::RxSystem::Subscribe(
        CheatDI::onCheatStatusChanged(),
        [&](const CheatDI::CheatStatusData& d) { heard.push_back(d.cheatEnabled); });
    Click(menu->buttonEnableCheat);
    EXPECT_TRUE(CheatDI::CheatStatus());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_EQ(reloads, 1);
    Click(menu->buttonEnableCheat);
    EXPECT_FALSE(CheatDI::CheatStatus());
    EXPECT_EQ(reloads, 2);
    // Both toasts are still on screen because no frames run between the two clicks.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"cheat status now: True", "cheat status now: False"}));
}

TEST_F(CheatUIManagerTest, LevelSelectTakesAWholeNumberFromOneToSixty) {
    struct Case {
        const char* typed;
        const char* toast;  // nullptr: accepted
        int levelAfter;
    };
    // 0 and 61 sit just outside the range, and 60 is its upper end. 99999999999 is a whole number
    // but exceeds a 32-bit int, so it gets the "number" toast and not the range one. Spaces around
    // a number are accepted: " 12 " selects 12.
    const Case cases[] = {
        {"61", "Level must be in a range of [1, 60]", 1},
        {"0", "Level must be in a range of [1, 60]", 1},
        {"-3", "Level must be in a range of [1, 60]", 1},
        {"abc", "Level must be a number", 1},
        {"7.5", "Level must be a number", 1},
        {"99999999999", "Level must be a number", 1},
        {"", "Please select a valid level", 1},
        {"60", nullptr, 60},
        {" 12 ", nullptr, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reloads add up over the rows, so each row compares against its own starting count.
        const int reloadsBefore = reloads;
        const std::size_t toastsBefore = Toasts().size();
        // Every row starts from level 1, so a rejected input must leave 1, and the 60 accepted by
        // one row cannot pass for the result of the next.
        DataSystem::LevelDI::SetCurrentLevel(1);
        menu->levelSelected->set_text(c.typed);
        Click(menu->buttonSelectLevel);
        EXPECT_EQ(DataSystem::LevelDI::GetCurrentLevel(), c.levelAfter);
        if (c.toast) {
            ASSERT_EQ(Toasts().size(), toastsBefore + 1);
            EXPECT_EQ(Toasts().back(), c.toast);
            EXPECT_EQ(reloads, reloadsBefore);
        } else {
            EXPECT_EQ(Toasts().size(), toastsBefore);
            EXPECT_EQ(reloads, reloadsBefore + 1);
        }
        engine->AdvanceSeconds(5);  // the toasts go
    }
}

// One button drives two values: switching on sets both the cheat flag and the permanent ad
// removal, while switching off clears the cheat flag alone.
TEST_F(CheatUIManagerTest, SwitchingTheClaimAdSkipOffAgainLeavesAdsRemovedForGood) {
    ASSERT_FALSE(Morvane::AdsSystem::AdsDI::IsRemovedAdsForever());
    Click(menu->buttonDisableAds);
    EXPECT_TRUE(CheatDI::DisableAdsStatus());
    EXPECT_TRUE(Morvane::AdsSystem::AdsDI::IsRemovedAdsForever());
    Click(menu->buttonDisableAds);
    EXPECT_FALSE(CheatDI::DisableAdsStatus());
    EXPECT_TRUE(Morvane::AdsSystem::AdsDI::IsRemovedAdsForever());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"ads status now: True", "ads status now: False"}));
    // After the reopen both values come from the save, which shows that the lasting removal and
    // the cleared flag were each stored.
    Reopen();
    EXPECT_TRUE(Morvane::AdsSystem::AdsDI::IsRemovedAdsForever());
    EXPECT_FALSE(CheatDI::DisableAdsStatus());
}

TEST_F(CheatUIManagerTest, AddCoinsCreditsTheAmountItsToastNames) {
    using DataSystem::Money::MoneyDI;
    // A balance other than zero tells adding from overwriting: 200 plus 999999999999 must give
    // 1000000000199. It is set before the subscription, so the one transaction heard is the
    // click's.
    MoneyDI::Coin().Amount(platform::Decimal(200));
    std::vector<DataSystem::Money::MoneyTransactionData> heard;
    auto sub = Morvane::RxSystem::Subscribe(
        MoneyDI::onTransaction(),
        [&](const DataSystem::Money::MoneyTransactionData& d) { heard.push_back(d); });
    Click(menu->buttonAddCoins);
    EXPECT_EQ(MoneyDI::Coin().Amount(), platform::Decimal(999'999'999'999LL + 200));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].parameters, nullptr) << "no where/reason";
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"added 999999999999 coins"}));
}

TEST_F(CheatUIManagerTest, ShowDebugOpensTheMediationDebuggerAndGreenPaintsBothSkyColours) {
    Click(menu->buttonShowDebug);
    EXPECT_EQ(platform::sdk::SimulatedMediationSdk::Get().debuggerShown(), 1);
    Click(menu->buttonSetBackgroundToGreen);
    // The bytes 19, 237 and 1 divided by 255 give about 0.075, 0.929 and 0.004, fully opaque.
    const platform::Color green{0x13 / 255.0f, 0xed / 255.0f, 0x01 / 255.0f, 1};
    ASSERT_TRUE(menu->skyBoxMat.IsAlive());
    EXPECT_EQ(menu->skyBoxMat->GetColor("_Color"), green);
    EXPECT_EQ(menu->skyBoxMat->GetColor("_Color2"), green);
}

TEST_F(CheatUIManagerTest, WithoutALevelTheReloadIsLoggedAndALiveLevelControllerIsAsked) {
    // Removes the fixture's counter, so the click takes the menu's own path to a level controller.
    CheatUIManager::reloadLevel = nullptr;
    Click(menu->buttonEnableCheat);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "CheatUIManager: no level to reload"));
    // Without this the first click's warning would still be in the log and fail the last check.
    log.Clear();
    // The controller registers as Instance as soon as it is added, with no frame run. The second
    // click turns cheat mode off again, which asks for a reload just as turning it on does.
    engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
    ASSERT_NE(LevelSystem::LevelController::Instance(), nullptr);
    Click(menu->buttonEnableCheat);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "CheatUIManager: no level to reload"));
}

TEST_F(CheatUIManagerTest, APickedColourReachesTheSwatchAndItsButtonRecoloursItsTarget) {
    platform::Material* board = engine->resources().Load<platform::Material>("Materials/Battle Board");
    ASSERT_EQ(menu->battleBoardMat.Lock(), board) << "the menu recolours the board's own material";
    const std::optional<std::string> boardTemplate =
        engine->resources().ReadText("Prefab/Board/Battle Board");
    ASSERT_TRUE(boardTemplate);
    // The template is searched as raw text, so the key, the colon and the single space must appear
    // exactly like this.
    EXPECT_NE(boardTemplate->find(R"("asset": "Materials/Battle Board")"), std::string::npos)
        << "the board template draws with it";

    // The target is a function so that the same row can read the live colour both before and after
    // the button is tapped.
    struct Row {
        platform::Ref<ButtonWithPickColor> button;
        platform::Color color;
        std::function<platform::Color()> target;
    };
    platform::Material* sky = menu->skyBoxMat.Lock();
    ASSERT_NE(sky, nullptr);
    // Each row has its own colour, so a button wired to the wrong target shows up. The two sky
    // rows share one material and differ only in the property they read.
    const std::vector<Row> rows = {
        {menu->buttonPickColorBattleBoard, {1, 0, 0, 1}, [board] { return board->color(); }},
        {menu->buttonPickColorBackgroundUpperSky, {0, 1, 0, 1}, [sky] { return sky->GetColor("_Color"); }},
        {menu->buttonPickColorBackgroundLowerSky, {0, 0, 1, 1}, [sky] { return sky->GetColor("_Color2"); }},
        {menu->buttonPickColorFog, {1, 1, 0, 1}, [] { return platform::RenderSettings::fogColor(); }},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.button.IsAlive());
        ButtonPickColor* swatch = row.button->buttonPickColor.Lock();
        ASSERT_NE(swatch, nullptr);
        // The rows reuse one window, so this also checks that it loads the next swatch's colour
        // instead of keeping the last pick, such as the red of the first row.
        PickWithCloseButton(*swatch, row.color);
        EXPECT_EQ(swatch->CurrentColor(), row.color) << "closing by the close button keeps the pick";
        EXPECT_NE(row.target(), row.color) << "nothing changes before the button is tapped";
        Click(row.button->button);
        EXPECT_EQ(row.target(), row.color);
    }
}

TEST_F(CheatUIManagerTest, ASecondTapWhileTheWindowIsUpLogsAndDoesNothingElse) {
    ButtonPickColor* swatch = menu->buttonPickColorBattleBoard->buttonPickColor.Lock();
    ASSERT_NE(swatch, nullptr);
    Click(swatch->button);
    engine->AdvanceSeconds(0.5f);
    auto* window = Morvane::WindowSystem::WindowManager::GetWindow(PopupColorPickerManager::windowName);
    auto* popup = window->gameObject()->GetComponent<PopupColorPickerManager>();
    // Changes the picker without closing, so a second tap that reloaded the window from the swatch
    // would lose this colour and be noticed.
    popup->colorPicker->SetColor({0.2f, 0.4f, 0.6f, 1});
    Click(swatch->button);
    EXPECT_EQ(log.Count("Đang show rồi"), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Đang show rồi"));
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(popup->GetPickedColor(), (platform::Color{0.2f, 0.4f, 0.6f, 1}))
        << "the open window is left as it is";
    // The select button closes it too, keeping the pick; then the swatch opens again.
    Click(popup->buttonSelect);
    engine->AdvanceSeconds(0.5f);
    EXPECT_EQ(swatch->CurrentColor(), (platform::Color{0.2f, 0.4f, 0.6f, 1}));
    Click(swatch->button);
    engine->AdvanceSeconds(0.5f);
    EXPECT_TRUE(window->IsOpened());
    // Still one: the third tap found the swatch free again, because closing through the select
    // button ended its wait.
    EXPECT_EQ(log.Count("Đang show rồi"), 1);
}

// Covers a swatch that is switched off with its menu while the window it opened is still up, so it
// cannot follow the window's closing in the usual way.
TEST_F(CheatUIManagerTest, ClosingTheMenuUnderAnOpenColourWindowLeavesTheSwatchFreeToOpenItAgain) {
    ButtonPickColor* swatch = menu->buttonPickColorFog->buttonPickColor.Lock();
    ASSERT_NE(swatch, nullptr);
    Click(swatch->button);
    Morvane::ViewAnimSystem::ViewManager::CloseView("Cheat UI");
    engine->AdvanceSeconds(1);
    ASSERT_FALSE(swatch->gameObject()->activeInTree()) << "the closed menu is switched off";
    // Closed through the manager and not by the window's own buttons, while the swatch is still
    // inactive.
    Morvane::WindowSystem::WindowManager::CloseWindow(PopupColorPickerManager::windowName);
    // Reopening returns the same menu object, so the swatch pointer stays valid and anything the
    // swatch remembered from before is still there.
    ASSERT_EQ(OpenCheatMenu(), menu.Lock());
    Click(swatch->button);
    engine->AdvanceSeconds(0.5f);
    EXPECT_EQ(log.Count("Đang show rồi"), 0);
    EXPECT_TRUE(
        Morvane::WindowSystem::WindowManager::GetWindow(PopupColorPickerManager::windowName)->IsOpened());
}

TEST_F(CheatUIManagerTest, PointerClicksReachTheMenusControlsAndItsCloseButtonClosesIt) {
    platform::EventSystem events;
    // Points are offsets from the centre (540, 960) with y growing upwards, so 960 + 800 is near
    // the top of the menu and 960 - 370 below its middle.
    const struct {
        platform::Vector2 point;  // on the 1080x1920 screen, the menu centred
        const char* control;
    } rows[] = {
        {{540, 960 + 800}, "Button Enable Cheat"},         {{540, 960 + 670}, "Button Add Coins"},
        {{540 + 210, 960 + 410}, "Button Select Level"},   {{540 - 320, 960 + 20}, "Swatch Battle Board"},
        {{540 + 100, 960 - 370}, "Button Pick Color Fog"},
    };
    for (const auto& row : rows) {
        // Click returns the object that took the pointer, so a control covered by another one
        // shows up as a wrong name.
        platform::SceneObject* hit = events.Click(row.point);
        ASSERT_NE(hit, nullptr) << row.control;
        EXPECT_EQ(hit->name(), row.control);
        engine->AdvanceSeconds(0.5f);
        // The swatch row leaves the colour window up, where it could take the next row's click.
        // The close is called after every row, whether or not the window is open.
        Morvane::WindowSystem::WindowManager::CloseWindow(PopupColorPickerManager::windowName);
        engine->AdvanceSeconds(0.5f);
    }
    platform::SceneObject* close = events.Click({540, 960 - 500});
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->name(), "Button Close");
    engine->AdvanceSeconds(0.5f);
    EXPECT_FALSE(IsUp("Cheat UI"));
}

}  // namespace
}  // namespace CheatSystem
