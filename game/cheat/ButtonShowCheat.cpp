/*
 * Counts taps on the button beside it and opens the password prompt when enough follow closely on
 * each other.
 */
#include "game/cheat/ButtonShowCheat.h"

#include "framework/ui/view/ViewManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace CheatSystem {

void ButtonShowCheat::Start() {
    auto* button = gameObject()->GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Error("ButtonShowCheat: no Button on its object", this);
        return;
    }
    const platform::Ref<ButtonShowCheat> self(this);
    button->onClick.AddListener([self] {
        if (ButtonShowCheat* b = self.Lock()) b->OnClick();
    });
}

void ButtonShowCheat::OnClick() {
    const float now = platform::Time::time();
    // The gap runs from the previous tap, not the first: taps at 0, 4, 8, 12 and 16 s open the
    // prompt, while a tap 6 s late counts as tap 1 of a new series.
    if (now - lastTimeClicked > maxSecondsBetweenTaps) timeClicked = 0;
    lastTimeClicked = now;
    ++timeClicked;
    if (timeClicked < tapsToOpen) return;
    timeClicked = 0;
    Morvane::ViewAnimSystem::ViewManager::OpenView(askPassViewName);
}

}  // namespace CheatSystem
