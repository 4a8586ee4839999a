/*
 * Keeps a slider, its text field and the linked HuePicker in step. The slider holds the raw value,
 * while Value() and the text give it multiplied by MaxValue.
 */
#include "game/cheat/HueSlider.h"

#include "game/cheat/HuePicker.h"
#include "platform/core/Log.h"
#include "platform/values/CompositeFormat.h"
#include "platform/values/NumberText.h"

namespace CheatSystem {

void HueSlider::Fields(platform::FieldVisitor& v) {
    v("MaxValue", MaxValue);
    v("Slider", Slider);
    v("InputField", InputField);
    v("huePicker", huePicker);
}

float HueSlider::Value() const {
    const platform::Slider* s = Slider.Lock();
    return s ? s->value() * static_cast<float>(MaxValue) : 0.0f;
}

void HueSlider::Set(float value) {
    // Takes the raw value, not the scaled one: with a MaxValue of 360, Set(0.5) shows "180.00".
    if (platform::Slider* s = Slider.Lock()) s->set_value(value);
    if (platform::InputField* field = InputField.Lock())
        field->set_text(platform::Format("{0:0.00}", static_cast<float>(MaxValue) * value));
}

void HueSlider::OnValueChanged(float value) {
    HuePicker* picker = huePicker.Lock();
    if (picker && picker->Locked) return;
    const std::string text = platform::FormatFloatG7(static_cast<float>(MaxValue) * value);
    if (platform::InputField* field = InputField.Lock()) field->set_text(text);
    platform::Log::Info(text, this);
    // The new value is not passed along: the picker reads Value() from its own three sliders.
    if (picker) picker->SetHue();
}

void HueSlider::OnValueChanged(const std::string&) {}

}  // namespace CheatSystem
