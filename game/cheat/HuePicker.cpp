/*
 * Copies the scaled values of three sliders into one material. A change of any one slider rewrites
 * all three properties, read afresh from the sliders.
 */
#include "game/cheat/HuePicker.h"

#include "game/cheat/HueSlider.h"

namespace CheatSystem {

namespace {

float ValueOf(const platform::Ref<HueSlider>& slider) {
    const HueSlider* s = slider.Lock();
    return s ? s->Value() : 0.0f;
}

}  // namespace

void HuePicker::Fields(platform::FieldVisitor& v) {
    v("materialToChange", materialToChange);
    v("hue", hue);
    v("sat", sat);
    v("bri", bri);
}

void HuePicker::SetHue() {
    // HueSlider::OnValueChanged returns early on this flag too, so it must be cleared at the end.
    Locked = true;
    if (platform::Material* m = materialToChange.Lock()) {
        m->SetFloat(HsvShift, ValueOf(hue));
        m->SetFloat(HsvSat, ValueOf(sat));
        m->SetFloat(HsvBri, ValueOf(bri));
    }
    Locked = false;
}

void HuePicker::OnSliderChanged() {
    if (!Locked) SetHue();
}

}  // namespace CheatSystem
