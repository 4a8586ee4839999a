// The colour-picker widget: a set colour is its colour, and a change (not a
// repeat) is announced once.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

namespace platform {
namespace {

// Loads a picker from a scene, checks its starting colour, then sets colours and compares the ones
// its listener heard with the changes made.
TEST(ColorPickerTest, ASetColourIsKeptAndEachChangeAnnouncedOnce) {
    testsupport::TempAssets assets;
    assets.Scene("Picker", R"({ "objects": [ { "id": 1, "name": "Picker", "components": [
        { "type": "ColorPicker", "fields": { "color": [0.5, 0.5, 0.5, 1] } } ] } ] })");
    Engine engine{EngineOptions{assets.root()}};
    RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Picker"));
    auto* picker = engine.Find("Picker")->GetComponent<ColorPicker>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->CurrentColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Filled from here on, so the grey loaded from the scene is not in the list.
    std::vector<Color> heard;
    picker->onValueChanged.AddListener([&](Color c) { heard.push_back(c); });
    picker->SetColor({1, 0, 0, 1});
    // Equal to the current colour, so three calls give two events.
    picker->SetColor({1, 0, 0, 1});
    // Alpha 0.5 must survive in both the stored colour and the announced one.
    picker->SetColor({0, 0, 1, 0.5f});
    EXPECT_EQ(picker->CurrentColor(), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(heard, (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 0.5f}}));
}

}  // namespace
}  // namespace platform
