#pragma once
// Shifts a material's hue, saturation and brightness from three sliders
// through the material's HSV shader properties. Locked while it writes, so
// the sliders' own change callbacks do not write again. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace CheatSystem {

class HueSlider;

class HuePicker : public platform::Behaviour {
public:
    static constexpr const char* HsvShift = "_HsvShift";
    static constexpr const char* HsvSat = "_HsvSaturation";
    static constexpr const char* HsvBri = "_HsvBright";

    // --- engine data ---
    platform::Ref<platform::Material> materialToChange;
    platform::Ref<HueSlider> hue;
    platform::Ref<HueSlider> sat;
    platform::Ref<HueSlider> bri;
    // --- run time ---
    bool Locked = false;

    void Fields(platform::FieldVisitor& v) override;
    // Writes the three slider values into the material (a missing slider writes 0).
    void SetHue();
    // SetHue unless Locked.
    void OnSliderChanged();
};

}  // namespace CheatSystem
