// The event system's pointer clicks: a finger (or the mouse) pressed and
// released over one button clicks it once; a release elsewhere, a drag off
// the button, a canceled touch, a button that is hidden or not interactable
// click nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// "Play" at the centre (300 x 120, a label over it), "Shop" 400 px above it,
// "Locked" (not interactable) 400 px below, "Hidden" (inactive) at (300, 0).
const char* kScene = R"({ "objects": [
  { "id": 1, "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
  { "id": 2, "name": "Canvas", "components": [
      { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UiRaycaster" } ] },
  { "id": 3, "name": "Play", "parent": 2, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [300, 120] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 4, "name": "Label", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [300, 120] } },
      { "type": "TextLabel", "fields": { "text": "Play" } } ] },
  { "id": 5, "name": "Shop", "parent": 2, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, 400], "sizeDelta": [300, 120] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 6, "name": "Locked", "parent": 2, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, -400], "sizeDelta": [300, 120] } },
      { "type": "Image" }, { "type": "Button", "fields": { "interactable": false } } ] },
  { "id": 7, "name": "Hidden", "parent": 2, "active": false, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [300, 0], "sizeDelta": [200, 120] } },
      { "type": "Image" }, { "type": "Button" } ] }
] })";

const Vector2 kPlay{540, 960};
const Vector2 kShop{540, 1360};
const Vector2 kLocked{540, 560};
const Vector2 kHidden{840, 960};
const Vector2 kNothing{100, 100};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Scene("Ui", kScene);
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        RegisterUiTypes(engine->registry());
        ASSERT_TRUE(engine->LoadScene("Ui"));
        for (Button* b : engine->FindObjectsOfType<Button>(true)) {
            const std::string name = b->gameObject()->name();
            b->onClick.AddListener([this, name] { clicks.push_back(name); });
        }
        engine->RunFrame();
    }
    // One frame with the finger down at `at`, or lifted.
    void Finger(bool down, Vector2 at = {0, 0}, bool canceled = false) {
        InputState& w = engine->input().wanted();
        w.fingers.clear();
        if (down) w.fingers.push_back({0, at, canceled});
        w.mouseButtons[0] = down && !canceled;
        w.mousePosition = at;
        engine->RunFrame();
    }
    void Mouse(bool down, Vector2 at) {
        InputState& w = engine->input().wanted();
        w.fingers.clear();
        w.mouseButtons[0] = down;
        w.mousePosition = at;
        engine->RunFrame();
    }

    testsupport::TempAssets assets;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ATouchDownAndUpOverAButtonClicksItOnceAtTheRelease) {
    Finger(true, kPlay);  // on the label over the button: the click goes up to it
    EXPECT_TRUE(clicks.empty());
    Finger(true, kPlay);
    Finger(false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    Finger(false);
    Finger(false);
    EXPECT_EQ(clicks.size(), 1u);
    // The mouse follows the same rule.
    Mouse(true, kShop);
    Mouse(false, kShop);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Shop"}));
}

TEST_F(EventSystemTest, NoClickWithoutAPressAndAReleaseOverTheSameClickableButton) {
    struct Case {
        const char* name;
        Vector2 down, up;
        bool cancel;
    };
    const Case cases[] = {
        {"released elsewhere", kNothing, kPlay, false},  // pressed on nothing, released on the button
        {"dragged off", kPlay, kNothing, false},
        {"dragged to another button", kPlay, kShop, false},
        {"not interactable", kLocked, kLocked, false},
        {"hidden", kHidden, kHidden, false},
        {"canceled", kPlay, kPlay, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Finger(true, c.down);
        Finger(true, c.up, c.cancel);
        Finger(false);
        Finger(false);
        EXPECT_TRUE(clicks.empty());
    }
    // Still clicks after every refused press.
    Finger(true, kPlay);
    Finger(false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(EventSystemTest, OnlyTheCurrentEventSystemClicks) {
    engine->CreateObject("Second")->AddComponent<EventSystem>();
    Finger(true, kPlay);
    Finger(false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

}  // namespace
