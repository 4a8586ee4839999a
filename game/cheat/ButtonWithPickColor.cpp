/*
 * Turns a tap on a plain button into an onClick event that carries the colour of the linked
 * swatch.
 */
#include "game/cheat/ButtonWithPickColor.h"

#include "platform/core/Log.h"

namespace CheatSystem {

void ButtonWithPickColor::Fields(platform::FieldVisitor& v) {
    v("button", button);
    v("buttonPickColor", buttonPickColor);
    v("onClick", onClick);
}

void ButtonWithPickColor::Start() {
    const platform::Ref<ButtonWithPickColor> self(this);
    if (platform::Button* b = button.Lock())
        b->onClick.AddListener([self] {
            if (ButtonWithPickColor* p = self.Lock()) p->OnClick();
        });
}

void ButtonWithPickColor::OnClick() {
    const ButtonPickColor* swatch = buttonPickColor.Lock();
    if (!swatch) {
        platform::Log::Error("ButtonWithPickColor: no colour swatch", this);
        return;
    }
    // The colour is read at the moment of the tap, so a colour still being chosen in the swatch's
    // window does not count yet.
    onClick.Invoke(swatch->CurrentColor());
}

}  // namespace CheatSystem
