/*
 * Opens the window called popupName on a tap and keeps a routine running until that window closes,
 * with the wait and the guard of ButtonPickColor. The routine serves only to block further taps:
 * no result is read from the window.
 */
#include "game/cheat/ButtonPickHue.h"

#include <utility>

#include "game/cheat/ButtonPickColor.h"
#include "game/cheat/PopupHuePickerManager.h"

namespace CheatSystem {

void ButtonPickHue::Fields(platform::FieldVisitor& v) {
    v("button", button);
    v("popupName", popupName);
}

void ButtonPickHue::Start() {
    const platform::Ref<ButtonPickHue> self(this);
    if (platform::Button* b = button.Lock())
        b->onClick.AddListener([self] {
            if (ButtonPickHue* p = self.Lock()) p->OnClick();
        });
}

void ButtonPickHue::OnClick() {
    if (IsStillShowing(timeLineCr, this)) return;
    timeLineCr = StartRoutine(Timeline());
}

platform::Routine ButtonPickHue::Timeline() {
    // If no window opens there is nothing to wait for, and the next tap may try again.
    if (PopupHuePickerManager* opened = PopupHuePickerManager::OpenStatic(popupName)) {
        platform::WaitUntil closing = WaitWindowClosingOrClosed(opened->window);
        co_yield std::move(closing);
    }
    timeLineCr = {};
}

}  // namespace CheatSystem
