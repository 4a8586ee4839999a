// Buttons and controls from engine data: persistent listeners and run-time
// listeners, clicks refused on hidden or non-interactable buttons, pointer
// clicks on the topmost control, and the value-changed events of sliders,
// toggles and input fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// The tests load one JSON menu scene per test, drive its controls by direct clicks, pointer clicks
// and setters, and compare what the listeners recorded. ClickLog collects the button results:
// listeners stored in the scene reach Record by its registered name, while run-time lambdas reach
// the same object through ButtonScene's log pointer. ButtonScene has to register the UI types and
// ClickLog before it loads, because the scene refers to them by text. State carries through a
// test, so a click on Play must come before a click on Close can succeed.
class ClickLog : public Behaviour {
public:
    // Entries stay in call order and repeats are kept, so comparing the whole vector checks both
    // the order of the listeners and how often each one ran.
    std::vector<std::string> entries;
    void Record(const std::string& what) { entries.push_back(what); }
};

// Play is 300 x 120 at the centre of a 1080 x 1920 screen, so it covers x 390 to 690 and y 900 to
// 1020. Close fills Popup, 400 px higher, with its centre at (540, 1360). Popup starts inactive
// and Play's second listener activates it. That listener refers to object 4 before it appears in
// the list. Label has the same size as Play and is its child, so it covers the whole button.
const char* kScene = R"({ "objects": [
  { "id": 1, "name": "Log", "components": [ { "type": "ClickLog" } ] },
  { "id": 2, "name": "Canvas", "components": [
      { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UiRaycaster" } ] },
  { "id": 3, "name": "Play", "parent": 2, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [300, 120] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "onClick": { "listeners": [
          { "target": { "ref": 1, "component": "ClickLog" }, "method": "Record", "argument": "play" },
          { "target": { "ref": 4 }, "method": "SetActive", "argument": true } ] } } } ] },
  { "id": 4, "name": "Popup", "parent": 2, "active": false, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, 400], "sizeDelta": [300, 120] } },
      { "type": "CanvasGroup" } ] },
  { "id": 5, "name": "Close", "parent": 4, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [300, 120] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "onClick": { "listeners": [
          { "target": { "ref": 1, "component": "ClickLog" }, "method": "Record", "argument": "close" } ] } } } ] },
  { "id": 6, "name": "Label", "parent": 3, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [300, 120] } },
      { "type": "TextLabel", "fields": { "text": "Play" } } ] },
  { "id": 7, "name": "Volume", "parent": 2, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, -400] } },
      { "type": "Slider", "fields": { "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3 } } ] },
  { "id": 8, "name": "Mute", "parent": 2, "components": [
      { "type": "RectTransform" }, { "type": "Toggle", "fields": { "isOn": false } } ] },
  { "id": 9, "name": "Name", "parent": 2, "components": [
      { "type": "RectTransform" }, { "type": "InputField", "fields": { "characterLimit": 5 } } ] }
] })";

// The engine is declared after the assets, so it is destroyed first, while the asset object still
// exists. The log pointer is borrowed from a scene object of that engine and must not be used
// after it is gone.
struct ButtonScene {
    testsupport::TempAssets assets;
    std::unique_ptr<Engine> engine;
    ClickLog* log = nullptr;
    // The order matters: the scene is written before the engine is given its root, and types and
    // methods are registered before LoadScene meets their names. EXPECT is used because the ASSERT
    // macros contain a return that a constructor doesn't allow.
    ButtonScene() {
        assets.Scene("Menu", kScene);
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        RegisterUiTypes(engine->registry());
        engine->registry().Register<ClickLog>("ClickLog");
        engine->registry().Method<ClickLog>("Record", &ClickLog::Record);
        EXPECT_TRUE(engine->LoadScene("Menu"));
        log = engine->Find("Log")->GetComponent<ClickLog>();
    }
    // Gives null both for a missing component and for an object that Find doesn't return. Inactive
    // objects belong to the second case, so Close can't be fetched this way while Popup is closed.
    template <class T>
    T* Get(const char* name) {
        SceneObject* o = engine->Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

}  // namespace

TEST(ButtonTest, AClickRunsTheDataListenersThenTheRunTimeOnes) {
    ButtonScene s;
    Button* play = s.Get<Button>("Play");
    ASSERT_NE(play, nullptr);
    // These are the two listeners written in the scene: Record with "play" and SetActive with
    // true.
    EXPECT_EQ(play->onClick.GetPersistentEventCount(), 2);
    // Although it is added last and writes to the same log, its entry must follow "play", which
    // shows that the scene's listeners run before it.
    play->onClick.AddListener([&] { s.log->Record("code"); });
    EXPECT_TRUE(play->Click());
    EXPECT_EQ(s.log->entries, (std::vector<std::string>{"play", "code"}));
    // Find skips inactive objects, so a non-null result proves that SetActive received true.
    EXPECT_NE(s.engine->Find("Popup"), nullptr);  // the second data listener opened it
}

TEST(ButtonTest, ClicksAreRefusedOnHiddenDisabledOrNonInteractableButtons) {
    ButtonScene s;
    Button* play = s.Get<Button>("Play");
    SceneObject* popup = s.engine->Find("Popup");
    EXPECT_EQ(popup, nullptr);  // inactive objects are not found
    Button* close = nullptr;
    // The argument true includes inactive objects, which is needed to reach Close before Popup has
    // been opened.
    for (Button* b : s.engine->FindObjectsOfType<Button>(true))
        if (b->gameObject()->name() == "Close") close = b;
    ASSERT_TRUE(play && close);

    // Close is active and interactable by its own settings, so this refusal comes from the state
    // of the hierarchy above it.
    EXPECT_FALSE(close->Click());  // its parent is inactive
    // Each switch is turned off alone and restored before the next one, so each refusal has a
    // single cause.
    play->set_interactable(false);
    EXPECT_FALSE(play->Click());
    play->set_interactable(true);
    play->set_enabled(false);
    EXPECT_FALSE(play->Click());
    play->set_enabled(true);

    // Besides proving that Play works again, this click runs the SetActive listener that the next
    // line depends on.
    EXPECT_TRUE(play->Click());  // opens the popup
    EXPECT_TRUE(close->Click());
    // The group sits on Popup, the parent. Close keeps its own interactable flag, so the refusal
    // that follows shows that a group also governs the buttons below it.
    close->gameObject()->parentObject()->GetComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(close->Click());
    // Six clicks were tried and two accepted. A refused click must leave no entry, so the log
    // holds exactly one "play" and one "close".
    EXPECT_EQ(s.log->entries, (std::vector<std::string>{"play", "close"}));
}

TEST(ButtonTest, APointerClickReachesTheButtonUnderTheTopmostGraphic) {
    ButtonScene s;
    EventSystem system;  // not needed in the scene for a direct raycast click
    // The label over the button is hit first; the click goes up to its button.
    SceneObject* handled = system.Click({540, 960});
    ASSERT_NE(handled, nullptr);
    EXPECT_EQ(handled->name(), "Play");
    // The previous click opened Popup, so Close can now be hit at y = 960 + 400 = 1360 and can
    // also be found by name.
    EXPECT_EQ(system.Click({540, 960 + 400}), s.engine->Find("Close"));
    // The point (20, 20) lies outside the rectangles of both buttons, and a click that nothing
    // handles returns null.
    EXPECT_EQ(system.Click({20, 20}), nullptr);
    s.engine->Find("Close")->GetComponent<Button>()->set_interactable(false);
    EXPECT_EQ(system.Click({540, 960 + 400}), nullptr);  // hit, but the button refuses
    // The miss and the refused click add nothing, so the two handled clicks are the whole log.
    EXPECT_EQ(s.log->entries, (std::vector<std::string>{"play", "close"}));
}

TEST(ButtonTest, SlidersTogglesAndInputFieldsReportChangesOnce) {
    ButtonScene s;
    Slider* slider = s.Get<Slider>("Volume");
    Toggle* toggle = s.Get<Toggle>("Mute");
    InputField* input = s.Get<InputField>("Name");
    ASSERT_TRUE(slider && toggle && input);
    std::vector<float> values;
    // The listener is attached after loading, so the starting value 3 from the scene is not among
    // the recorded values.
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->set_value(7.6f);  // rounded
    slider->set_value(8);     // the same: no event
    slider->set_value(42);    // clamped
    slider->SetValueWithoutNotify(1);
    // With wholeNumbers set, 7.6 becomes 8. Setting 8 again is no change, and 42 is cut to the
    // maximum 10. The silent change to 1 is missing from the list.
    EXPECT_EQ(values, (std::vector<float>{8, 10}));
    // The silent setter still stores its value: (1 - 0) / (10 - 0) = 0.1.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.1f);

    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    EXPECT_TRUE(toggle->Click());
    // The click has already switched the toggle on, so this assignment changes nothing and must
    // not raise a second event.
    toggle->set_isOn(true);
    toggle->set_interactable(false);
    // A refused click must also leave isOn alone, otherwise a false would appear in the recorded
    // states.
    EXPECT_FALSE(toggle->Click());
    EXPECT_EQ(states, (std::vector<bool>{true}));

    std::vector<std::string> texts;
    input->onValueChanged.AddListener([&](std::string t) { texts.push_back(t); });
    // The limit of 5 cuts this seven-letter text to "Morva", and the listener receives the
    // shortened text, not the one passed in.
    input->set_text("Morvane");
    EXPECT_EQ(input->text(), "Morva");
    // The comparison is with the stored, shortened text, so this counts as a repeat.
    input->set_text("Morva");
    EXPECT_EQ(texts, (std::vector<std::string>{"Morva"}));
}
