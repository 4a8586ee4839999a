/*
 * Builds a whole HUD from a text template and drives it as a player would, so that tests check the
 * wiring as well as single methods. Small helpers print JSON fragments, HudTemplate joins them
 * into one object list, and SetUp stores that text as a resource. MakeHud then creates the level
 * flow and the board, loads the resource and instantiates it, filling the pointers that the other
 * helpers use. After that, control goes through Finger, which writes the wanted input and runs a
 * frame, and results are read back by object name. MakeHud must come before the other helpers, and
 * OpenMerge before a tap on a buy button.
 */
#pragma once
// The HUD on an engine of its own, with the game's save, the services and,
// on request, an ads facade over the simulated network (rewarded ads end
// Finished at once): the screen controller, the HUD view with its three
// groups, the level label, the coin counter, the buy buttons (normal melee
// and range, premium melee at level 3), the gift, spin, fight, hide-UI and
// add-enemy buttons, the key indicator with three slots, the coin-fly overlay
// with three coins, a coin-gift popup, the remove-ads offer and the result screen; beside it a merge board of
// a few cells (no fighters: a cell holds its content only), the drag controller, the level flow and the
// campaign manager. Touches go through the platform's input. Header-only, for the HUD's tests.

#include <string>

#include "framework/input/InputGolden.h"
#include "framework/sound/SoundModule.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/view/ViewAnim.h"
#include "framework/ui/view/ViewManager.h"
#include "framework/ui/window/WindowManager.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/MergeController.h"
#include "game/campaign/LevelManager.h"
#include "game/level/LevelController.h"
#include "game/money/MoneyDI.h"
#include "game/ui/ButtonAddCharacterMerge.h"
#include "game/ui/LevelUI.h"
#include "game/ui/UIController.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"
#include "tests/game/GameServicesFixture.h"

namespace gametest {

// Screen points (1080 x 1920, the canvas centre at (540, 960)).
namespace hud {
// Spin is 150 high around y 1360, so it ends at 1435 and this point passes 65 above it. OpenMerge
// depends on that: its starting tap must not press a button.
inline const platform::Vector2 kNothing{100, 1500};  // no screen element
inline const platform::Vector2 kTapHint{540, 360};   // one image of the waiting group
// The label is a child with the button's own 150 x 150 size and, unlike the labels of the buy
// buttons, leaves raycastTarget at its default, so this point lies on both.
inline const platform::Vector2 kSpin{140, 1360};     // a button with its label: two elements
// The canvas centre plus the template's anchoredPosition: 540 - 300 = 240 and 960 - 700 = 260. The
// buttons are 250 wide and 300 apart, which leaves a gap of 50, and they can be hit only while the
// Battle Group is active.
inline const platform::Vector2 kMelee{240, 260};     // the buy buttons of the merge group
inline const platform::Vector2 kRange{540, 260};
inline const platform::Vector2 kPremium{840, 260};
inline const platform::Vector2 kFight{540, 430};
inline const platform::Vector2 kHideUI{940, 1360};
inline const platform::Vector2 kAddEnemy{940, 1160};
inline const platform::Vector2 kCoinGift{140, 1160};
// This point also lies inside the popup's 800 x 800 panel, which covers y 560 to 1360. The close
// button is listed after the panel, and its onClick names CloseCoinGiftUI on the UIController.
inline const platform::Vector2 kPopupClose{540, 660};
}  // namespace hud

// A buy button: image, button, the three faces with their labels.
inline std::string BuyButton(int id, const char* name, int x, int type, int level) {
    // One call uses four consecutive ids: the button, then its surplus, ad and price objects. With
    // id 40 these are 40, 41, 42 and 43, so the caller must keep all four free. The three child
    // names are the same for each buy button; only the button's own name tells them apart.
    const std::string i = std::to_string(id);
    auto ref = [](int n) { return std::to_string(n); };
    // The fragment opens with a comma, so it can only follow an object already in the list. The
    // name is pasted in unescaped and must hold no quote or backslash. Both labels switch
    // raycastTarget off, so that a tap at the centre lands on the button's image. A level above 0
    // makes the surplus object start inactive.
    return R"(,
  { "id": )" +
           i + R"(, "name": ")" + name + R"(", "parent": 12, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [)" +
           std::to_string(x) +
           R"(, -700], "sizeDelta": [250, 150] } },
      { "type": "Image" }, { "type": "Button" },
      { "type": "ButtonAddCharacterMerge", "fields": { "button": { "ref": )" +
           i + R"(, "component": "Button" }, "characterType": )" + std::to_string(type) + R"(, "level": )" +
           std::to_string(level) + R"(,
        "surplusCharacterGroup": { "ref": )" +
           ref(id + 1) + R"( }, "watchAdGroup": { "ref": )" + ref(id + 2) + R"( }, "priceGroup": { "ref": )" +
           ref(id + 3) + R"( },
        "textPrice": { "ref": )" +
           ref(id + 3) + R"(, "component": "TextLabel" },
        "textSurplusNumber": { "ref": )" +
           ref(id + 1) + R"(, "component": "TextLabel" } } } ] },
  { "id": )" +
           ref(id + 1) + R"(, "name": "Surplus", "parent": )" + i + R"(, "active": )" +
           (level > 0 ? "false" : "true") +
           R"(, "components": [ { "type": "RectTransform" }, { "type": "TextLabel", "fields": { "raycastTarget": false } } ] },
  { "id": )" +
           ref(id + 2) + R"(, "name": "Watch Ad", "parent": )" + i +
           R"(, "components": [ { "type": "RectTransform" } ] },
  { "id": )" +
           ref(id + 3) + R"(, "name": "Price", "parent": )" + i +
           R"(, "components": [ { "type": "RectTransform" }, { "type": "TextLabel", "fields": { "raycastTarget": false } } ] })";
}

// Uses three ids: the slot, its locked face and its unlocked face, which starts inactive. The x is
// relative to the indicator, object 30, so the slots travel with it. Hidden at -800, the rightmost
// slot is centred at 540 - 800 + 100 = -160, left of the screen; shown at 0, the slots stand at
// 440, 540 and 640.
inline std::string KeySlot(int id, int x) {
    const std::string i = std::to_string(id);
    return R"(,
  { "id": )" +
           i + R"(, "name": "Key )" + i + R"(", "parent": 30, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [)" +
           std::to_string(x) + R"(, 0] } },
      { "type": "KeyUI", "fields": { "keyLocked": { "ref": )" +
           std::to_string(id + 1) + R"( }, "keyUnlocked": { "ref": )" + std::to_string(id + 2) +
           R"( } } } ] },
  { "id": )" +
           std::to_string(id + 1) + R"(, "name": "Locked", "parent": )" + i +
           R"(, "components": [ { "type": "RectTransform" } ] },
  { "id": )" +
           std::to_string(id + 2) + R"(, "name": "Unlocked", "parent": )" + i +
           R"(, "active": false, "components": [ { "type": "RectTransform" } ] })";
}

// A coin starts inactive and is no raycast target, so it cannot take a touch meant for a button
// beneath it, although its canvas sorts above the HUD.
inline std::string CoinImage(int id, int x) {
    return R"(,
  { "id": )" +
           std::to_string(id) + R"(, "name": "Coin", "parent": 50, "active": false, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [)" +
           std::to_string(x) +
           R"(, 0], "sizeDelta": [60, 60] } }, { "type": "Image", "fields": { "raycastTarget": false } } ] })";
}

// References are by id and may point forward: the controller, object 2, names popups 60, 65 and
// 66, which come much later. An id must therefore be unique in the whole text, and a renumbered
// object needs each of its references changed too.
inline std::string HudTemplate() {
    // This first piece ends without a comma or a closing bracket, because each fragment appended
    // later brings its own leading comma.
    std::string s = R"({ "objects": [
  { "id": 1, "name": "UI", "components": [ { "type": "RectTransform" } ] },
  { "id": 2, "name": "UI Controller", "parent": 1, "components": [
      { "type": "UIController", "fields": {
          "LevelUI": { "ref": 3, "component": "ViewAnimInstant" },
          "coinGiftUI": { "ref": 60, "component": "ViewAnimInstant" },
          "removeAdsUI": { "ref": 65, "component": "ViewAnimInstant" },
          "LevelWinUI": { "ref": 66, "component": "ViewAnimInstant" },
          "buttonCoinMain": { "ref": 21 }, "coinFlyUI": { "ref": 50 } } } ] },
  { "id": 3, "name": "HUD", "parent": 1, "components": [
      { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UiRaycaster" }, { "type": "EventSystem" },
      { "type": "ViewAnimInstant", "fields": { "m_firstAction": { "m_actionType": 1 } } },
      { "type": "LevelUI", "fields": {
          "textLevel": { "ref": 20, "component": "TextLabel" },
          "groupUIWaitPlay": { "ref": 10 }, "groupUIRunning": { "ref": 11 }, "groupUIBattle": { "ref": 12 },
          "crossAdsGameObject": { "ref": 25 },
          "buttonSpin": { "ref": 13, "component": "Button" }, "buttonFight": { "ref": 15, "component": "Button" },
          "buttonCoinGift": { "ref": 16, "component": "Button" },
          "buttonMonsterGift": { "ref": 17, "component": "Button" },
          "buttonHideUI": { "ref": 18, "component": "Button" },
          "buttonsAddEnemy": [ { "ref": 19, "component": "ButtonAddEnemy" } ],
          "keyCollectedIndicator": { "ref": 30, "component": "KeyCollectedIndicator" } } } ] },
  { "id": 10, "name": "Wait Group", "parent": 3, "components": [ { "type": "RectTransform" } ] },
  { "id": 26, "name": "Tap Hint", "parent": 10, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, -600], "sizeDelta": [400, 100] } },
      { "type": "Image" } ] },
  { "id": 11, "name": "Running Group", "parent": 3, "active": false, "components": [ { "type": "RectTransform" } ] },
  { "id": 12, "name": "Battle Group", "parent": 3, "active": false, "components": [ { "type": "RectTransform" } ] },
  { "id": 13, "name": "Spin", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [-400, 400], "sizeDelta": [150, 150] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 14, "name": "Spin Label", "parent": 13, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [150, 150] } },
      { "type": "TextLabel", "fields": { "text": "Spin" } } ] },
  { "id": 15, "name": "Fight", "parent": 12, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, -400], "sizeDelta": [300, 120] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 16, "name": "Coin Gift", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [-400, 200], "sizeDelta": [150, 150] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 17, "name": "Character Gift", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [-400, 0], "sizeDelta": [150, 150] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 18, "name": "Hide UI", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [400, 400], "sizeDelta": [150, 150] } },
      { "type": "Image", "fields": { "color": [1, 0.5, 0.25, 0.75] } }, { "type": "Button" } ] },
  { "id": 19, "name": "Add Enemy", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [400, 200], "sizeDelta": [150, 150] } },
      { "type": "Image" }, { "type": "Button" }, { "type": "InputField" },
      { "type": "ButtonAddEnemy", "fields": { "button": { "ref": 19, "component": "Button" },
          "level": { "ref": 19, "component": "InputField" }, "ct": 1 } } ] },
  { "id": 20, "name": "Level Label", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, 800], "sizeDelta": [400, 100] } },
      { "type": "TextLabel" } ] },
  { "id": 21, "name": "Coin Counter", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [300, 800], "sizeDelta": [200, 100] } },
      { "type": "TextLabel" }, { "type": "ButtonCoinUI", "fields": { "textCoin": { "ref": 21, "component": "TextLabel" } } } ] },
  { "id": 25, "name": "Cross Ads", "parent": 3, "components": [ { "type": "RectTransform" } ] },
  { "id": 30, "name": "Key Indicator", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [-800, 600] } },
      { "type": "KeyCollectedIndicator", "fields": { "showPositionX": 0, "hidePositionX": -800,
          "showHideDuration": 0.3, "durationWaitHide": 1.5,
          "listKeyUI": [ { "ref": 31, "component": "KeyUI" }, { "ref": 34, "component": "KeyUI" },
                         { "ref": 37, "component": "KeyUI" } ] } } ] })";
    // The step of 3 matches the ids that each slot uses, and 31, 34 and 37 are the ones that
    // listKeyUI refers to above. The last slot ends at 39, just before the first buy button.
    s += KeySlot(31, -100) + KeySlot(34, 0) + KeySlot(37, 100);
    // The first two buttons fill 40 to 47. A third at 48 would need 48 to 51 and collide with the
    // coin overlay at 50 and its first coin at 51, so the premium one starts at 70. It has the
    // same character type as melee, 0, but level 3.
    s += BuyButton(40, "Buy Melee", -300, 0, 0) + BuyButton(44, "Buy Range", 0, 1, 0) +
         BuyButton(70, "Buy Premium", 300, 0, 3);
    s += R"(,
  { "id": 50, "name": "Coin Fly", "parent": 1, "components": [
      { "type": "RectTransform" }, { "type": "Canvas", "fields": { "sortingOrder": 10 } },
      { "type": "ViewAnimInstant", "fields": { "m_firstAction": { "m_actionType": 3 } } },
      { "type": "CoinFlyUI", "fields": {
          "listCoinFly": [ { "ref": 51, "component": "RectTransform" }, { "ref": 52, "component": "RectTransform" },
                           { "ref": 53, "component": "RectTransform" } ],
          "coinBar": { "ref": 54, "component": "RectTransform" },
          "textCoinBar": { "ref": 54, "component": "TextLabel" } } } ] })";
    // The ids must match the listCoinFly references; 54 is already the coin bar.
    s += CoinImage(51, -100) + CoinImage(52, 0) + CoinImage(53, 100);
    // The last piece also closes the object list and the document, so a new fragment has to be
    // added before it.
    s += R"(,
  { "id": 54, "name": "Coin Bar", "parent": 50, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [300, 800] } }, { "type": "TextLabel" } ] },
  { "id": 60, "name": "Coin Gift Popup", "parent": 1, "components": [
      { "type": "RectTransform" }, { "type": "Canvas", "fields": { "sortingOrder": 20 } }, { "type": "UiRaycaster" },
      { "type": "ViewAnimInstant", "fields": { "m_firstAction": { "m_actionType": 3 } } } ] },
  { "id": 61, "name": "Popup Panel", "parent": 60, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [800, 800] } }, { "type": "Image" } ] },
  { "id": 62, "name": "Popup Close", "parent": 60, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, -300], "sizeDelta": [300, 120] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "onClick": { "listeners": [
          { "target": { "ref": 2, "component": "UIController" }, "method": "CloseCoinGiftUI" } ] } } } ] },
  { "id": 65, "name": "Remove Ads Popup", "parent": 1, "components": [
      { "type": "RectTransform" },
      { "type": "ViewAnimInstant", "fields": { "m_firstAction": { "m_actionType": 3 } } } ] },
  { "id": 66, "name": "Level Win", "parent": 1, "components": [
      { "type": "RectTransform" },
      { "type": "ViewAnimInstant", "fields": { "m_firstAction": { "m_actionType": 3 } } },
      { "type": "LevelWinUI" } ] }
] })";
    return s;
}

// Base fixture for the HUD tests. SetUp only prepares the template; the test calls MakeHud itself,
// which leaves room to start ads or analytics or to set cheat mode before any button wakes.
class HudTest : public GameServicesTest {
protected:
    // The template names its components as strings, so each type it uses has to be in the registry
    // before MakeHud instantiates it. The base call comes first and keeps the types registered
    // there.
    void RegisterTypes(platform::ComponentRegistry& registry) override {
        GameServicesTest::RegisterTypes(registry);
        platform::RegisterRenderTypes(registry);
        platform::RegisterUiTypes(registry);
        Morvane::RegisterFrameworkUiTypes(registry);
        platform::RegisterAudioTypes(registry);
        Morvane::SoundSystem::RegisterSoundTypes(registry);
    }
    void SetUp() override {
        GameServicesTest::SetUp();
        // These three keep state outside the fixture, in statics. They are reset here and again in
        // TearDown, so a test neither inherits open views or touches nor leaves them to the next
        // one.
        InputGolden::ResetForTests();
        Morvane::ViewAnimSystem::ViewManager::ResetForTests();
        Morvane::WindowSystem::WindowManager::ResetForTests();
        // The points in the hud namespace hold only at this resolution, which puts the canvas
        // centre at (540, 960).
        platform::Screen::SetResolution(1080, 1920);
        // The path must be the same as the one MakeHud loads. Nothing is created yet.
        assets.Resource("Prefab/HUD", HudTemplate());
    }
    // Undoes SetUp in reverse: the HUD's statics are reset first, the services of the base fixture
    // go last. A derived test with its own subscriptions should end them before calling this.
    void TearDown() override {
        InputGolden::ResetForTests();
        Morvane::ViewAnimSystem::ViewManager::ResetForTests();
        Morvane::WindowSystem::WindowManager::ResetForTests();
        GameServicesTest::TearDown();
    }

    // The level flow, the campaign manager and a board of `cells` cells, then
    // the HUD; frames run until the HUD takes touches (0.5 s).
    void MakeHud(int cells = 4) {
        level = engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
        levels = engine->CreateObject("Level Manager")->AddComponent<DataSystem::LevelManager>();
        platform::SceneObject* root = engine->CreateObject("Battle Board");
        // The board stays inactive until its cells, the enemy cells and the merge controller
        // exist, so that its components do not wake on a half-filled board.
        root->SetActive(false);
        board = root->AddComponent<BattleBoardSystem::BattleBoardManager>();
        for (int i = 0; i < cells; ++i) {
            platform::SceneObject* o = engine->CreateObject("Cell " + std::to_string(i));
            o->transform()->SetParent(root->transform(), false);
            auto* cell = o->AddComponent<BattleBoardSystem::MergeCellManager>();
            // A cell's id equals its index in mergeCells, so a test can expect the first purchase
            // in mergeCells[0].
            cell->id = i;
            board->mergeCells.emplace_back(cell);
        }
        platform::SceneObject* enemies = engine->CreateObject("Enemy Cells");
        enemies->transform()->SetParent(root->transform(), false);
        for (int i = 0; i < 2; ++i) {
            platform::SceneObject* o = engine->CreateObject("Enemy Cell " + std::to_string(i));
            o->transform()->SetParent(enemies->transform(), false);
            auto* cell = o->AddComponent<BattleBoardSystem::MergeCellManager>();
            // Enemy ids start at 100 to stay apart from the board's own ids, which run from 0 to
            // cells - 1; this holds for up to 100 cells.
            cell->id = 100 + i;
            board->listEnemyMergeCells.emplace_back(cell);
        }
        board->enemyMergeCells = enemies;
        merge = engine->CreateObject("Merge Controller")->AddComponent<BattleBoardSystem::MergeController>();
        // Activated only now that both cell lists and the enemy parent are filled in.
        root->SetActive(true);
        hudRoot = engine->Instantiate(engine->resources().Load<platform::SceneObject>("Prefab/HUD"));
        // A broken template shows up here, so the failure prints the collected log. ASSERT macros
        // return from the enclosing function, which is why MakeHud returns void and hands over its
        // results in fields.
        ASSERT_NE(hudRoot, nullptr) << testing::PrintToString(log.Texts());
        controller = UI::UIController::Instance();
        ASSERT_NE(controller, nullptr);
        hud = Find("HUD")->GetComponent<UI::LevelUI>();
        ASSERT_NE(hud, nullptr);
        // A little more than the 0.5 s the HUD needs, so rounding in the frame steps cannot leave
        // it still closed to touches. The next check confirms that it is waiting for play.
        engine->AdvanceSeconds(0.6f);
        ASSERT_TRUE(hud->isWaitingPlay);
    }

    // Inactive objects are searched too, so a hidden popup or group is found. The first match
    // wins: names such as "Surplus", "Price" or "Locked" occur several times, and a test that
    // wants a certain one must search below its button. An unknown name gives null, which Buy,
    // Text and Active do not check for.
    platform::SceneObject* Find(const std::string& name) const {
        for (platform::Transform* t : hudRoot->GetComponentsInChildren<platform::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
    UI::ButtonAddCharacterMerge* Buy(const std::string& name) const {
        return Find(name)->GetComponent<UI::ButtonAddCharacterMerge>();
    }
    // The label must sit on the named object itself, as on "Coin Counter"; a label on a child,
    // such as the one under "Spin", is not looked for.
    std::string Text(const std::string& name) const {
        return Find(name)->GetComponent<platform::TextLabel>()->text();
    }
    bool Active(const std::string& name) const { return Find(name)->activeInTree(); }

    // A tap: the finger down at `at` for one frame, then lifted.
    void Tap(platform::Vector2 at) {
        // The press and the lift need a frame each, because Finger runs one per call; a tap
        // therefore advances the engine by two frames.
        Finger(true, at);
        Finger(false, at);
    }
    // Repeated calls with down true and a moving point make a drag, one frame per step.
    void Finger(bool down, platform::Vector2 at) {
        platform::InputState& w = engine->input().wanted();
        // Cleared each time, so there is at most one finger, with id 0, and a lifted one leaves
        // nothing behind.
        w.fingers.clear();
        if (down) w.fingers.push_back({0, at});
        // The mouse mirrors the finger, so code that reads either kind of input sees the same
        // press. The position is also set on release, which makes the lift happen at the given
        // point.
        w.mouseButtons[0] = down;
        w.mousePosition = at;
        engine->RunFrame();
    }
    // The run started by a first touch, then the merge phase as the level flow opens it.
    void OpenMerge() {
        // Skipped once the run has started, so a second OpenMerge sends no further tap. The point
        // hits no element, so the touch only starts the run.
        if (hud->isWaitingPlay) Tap(hud::kNothing);
        // The phase is set by hand instead of being reached by playing the level. The state and
        // the merge switch come before ShowMergeUI, so the interface opens on a level already in
        // its merge phase, and one more frame lets it settle.
        level->gameState = LevelSystem::GameState::Merge;
        level->SetEnableMerge(true);
        controller->ShowMergeUI();
        engine->RunFrame();
    }
    // Counts the player's cells only; the two enemy cells are in another list.
    int Filled() const {
        int n = 0;
        for (auto& ref : board->mergeCells)
            if (!ref->IsEmpty()) ++n;
        return n;
    }
    void SetCoins(int coins) {
        // Takes whole coins only; a test that needs a fraction sets the amount itself and then
        // calls UpdateUI. The loop below includes inactive buttons, so this also works before
        // OpenMerge, but it needs hudRoot and thus MakeHud.
        DataSystem::Money::MoneyDI::Coin().Amount(platform::Decimal(coins));
        // A wallet set directly announces nothing: the buttons refresh as at their enabling.
        for (UI::ButtonAddCharacterMerge* b :
             hudRoot->GetComponentsInChildren<UI::ButtonAddCharacterMerge>(true))
            b->UpdateUI();
    }

    // These pointers are null until MakeHud fills them. They own nothing: the objects belong to
    // the engine, and once a test destroys hudRoot, then hudRoot, controller and hud must not be
    // used again.
    LevelSystem::LevelController* level = nullptr;
    DataSystem::LevelManager* levels = nullptr;
    BattleBoardSystem::BattleBoardManager* board = nullptr;
    BattleBoardSystem::MergeController* merge = nullptr;
    platform::SceneObject* hudRoot = nullptr;
    UI::UIController* controller = nullptr;
    UI::LevelUI* hud = nullptr;
};

}  // namespace gametest
