// One HSV channel: its value is the slider's times MaxValue, mirrored into its
// text field (two decimals when set, general form when the slider moves), and
// a slider move has the picker rewrite the material unless the picker is locked.

#include <gtest/gtest.h>

#include "game/cheat/HuePicker.h"
#include "game/cheat/HueSlider.h"
#include "platform/render/Material.h"
#include "tests/game/cheat/CheatFixture.h"

namespace CheatSystem {
namespace {

// Builds three channels, each with its own slider and text field, and wires them by hand to one
// picker and one material. The tests place the sliders silently and then call the handlers
// themselves, so each result comes from a single known call. A move on one channel goes to the
// picker, which reads all three and writes them to the material.
class HueSliderTest : public gametest::CheatTest {
protected:
    void SetUp() override {
        CheatTest::SetUp();
        platform::SceneObject* o = engine->CreateObject("Hue");
        picker = o->AddComponent<HuePicker>();
        material = platform::Material::Create(static_cast<const platform::Shader*>(nullptr));
        picker->materialToChange = material;
        // Walks over the addresses of the picker's own references, so the assignment at the end of
        // the loop fills hue, sat and bri in the picker itself.
        for (platform::Ref<HueSlider>* channel : {&picker->hue, &picker->sat, &picker->bri}) {
            platform::SceneObject* c = engine->CreateObject("Channel");
            HueSlider* s = c->AddComponent<HueSlider>();
            s->Slider = c->AddComponent<platform::Slider>();
            s->InputField = c->AddComponent<platform::InputField>();
            s->huePicker = picker;
            *channel = s;
        }
        picker->hue->MaxValue = 360;
        picker->sat->MaxValue = 2;
        picker->bri->MaxValue = 2;
    }
    platform::Ref<HuePicker> picker;
    platform::Ref<platform::Material> material;
};

TEST_F(HueSliderTest, SetMovesTheSliderAndWritesTwoDecimals) {
    picker->hue->Set(0.25f);
    EXPECT_FLOAT_EQ(picker->hue->Value(), 90);
    EXPECT_EQ(picker->hue->InputField->text(), "90.00");
    // 0.3337 times 2 is 0.6674, which shows rounding to two decimals.
    picker->sat->Set(0.3337f);
    EXPECT_EQ(picker->sat->InputField->text(), "0.67");
}

TEST_F(HueSliderTest, ASliderMoveWritesTheTextLogsItAndRewritesTheMaterial) {
    picker->hue->Slider->SetValueWithoutNotify(0.5f);
    picker->sat->Slider->SetValueWithoutNotify(0.5f);
    picker->bri->Slider->SetValueWithoutNotify(0.75f);
    // Only hue reports a move, yet all three properties are written: 0.5 × 360 = 180, 0.5 × 2 = 1
    // and 0.75 × 2 = 1.5.
    picker->hue->OnValueChanged(0.5f);
    EXPECT_EQ(picker->hue->InputField->text(), "180");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "180"));
    EXPECT_FLOAT_EQ(material->GetFloat(HuePicker::HsvShift), 180);
    EXPECT_FLOAT_EQ(material->GetFloat(HuePicker::HsvSat), 1);
    EXPECT_FLOAT_EQ(material->GetFloat(HuePicker::HsvBri), 1.5f);
    EXPECT_FALSE(picker->Locked);
}

TEST_F(HueSliderTest, ALockedPickerAndTypedTextChangeNothing) {
    picker->hue->Slider->SetValueWithoutNotify(0.5f);
    picker->Locked = true;
    picker->hue->OnValueChanged(0.5f);
    picker->OnSliderChanged();
    picker->hue->OnValueChanged(std::string("270"));
    EXPECT_EQ(picker->hue->InputField->text(), "");
    // The material starts without this property, so its absence proves that nothing was written
    // while locked.
    EXPECT_FALSE(material->HasProperty(HuePicker::HsvShift));
    picker->Locked = false;
    // The slider kept its 0.5 through the lock, so the value is 180 and not the typed 270.
    picker->OnSliderChanged();
    EXPECT_FLOAT_EQ(material->GetFloat(HuePicker::HsvShift), 180);
}

}  // namespace
}  // namespace CheatSystem
