#pragma once
// One HSV channel of a HuePicker: a slider whose normalized value, times
// MaxValue, is the channel's value, mirrored into a text field. Main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace CheatSystem {

class HuePicker;

class HueSlider : public platform::Behaviour {
public:
    // --- engine data ---
    std::int32_t MaxValue = 1;
    platform::Ref<platform::Slider> Slider;
    platform::Ref<platform::InputField> InputField;
    platform::Ref<HuePicker> huePicker;

    void Fields(platform::FieldVisitor& v) override;

    // The slider's value times MaxValue (0 without a slider).
    float Value() const;
    // Sets the slider and writes MaxValue x value with two decimals into the text field.
    void Set(float value);
    // Unless the picker is locked: writes MaxValue x value into the text field,
    // logs that number and has the picker write the material.
    void OnValueChanged(float value);
    // Typed text changes nothing.
    void OnValueChanged(const std::string& text);
};

}  // namespace CheatSystem
