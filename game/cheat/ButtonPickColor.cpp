/*
 * Runs each accepted tap as a routine that opens the colour window, waits for it to close and
 * copies the picked colour to the image. OnClick asks IsStillShowing first, so one swatch has at
 * most one such routine, whose handle is kept in timeLineCr. The wait and the guard are free
 * functions because the hue button uses them too.
 */
#include "game/cheat/ButtonPickColor.h"

#include <utility>

#include "game/cheat/PopupColorPickerManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace CheatSystem {

platform::WaitUntil WaitWindowClosingOrClosed(platform::Ref<Morvane::WindowSystem::Window> window) {
    return platform::WaitUntil{[window] {
        const Morvane::WindowSystem::Window* w = window.Lock();
        // A window that no longer exists ends the wait as well; otherwise the routine would wait
        // for good.
        return !w || w->IsClosing() || w->IsClosed();
    }};
}

bool IsStillShowing(const platform::RoutineHandle& timeLine, const platform::Object* context) {
    if (!timeLine.IsValid() || !platform::Engine::Require().routines().IsRunning(timeLine)) return false;
    platform::Log::Error("Đang show rồi", context);
    return true;
}

platform::Color ButtonPickColor::CurrentColor() const {
    const platform::Image* i = image.Lock();
    return i ? i->color : platform::Color::White();
}

void ButtonPickColor::Fields(platform::FieldVisitor& v) {
    v("button", button);
    v("image", image);
}

void ButtonPickColor::Start() {
    const platform::Ref<ButtonPickColor> self(this);
    if (platform::Button* b = button.Lock())
        b->onClick.AddListener([self] {
            if (ButtonPickColor* p = self.Lock()) p->OnClick();
        });
}

void ButtonPickColor::OnClick() {
    if (IsStillShowing(timeLineCr, this)) return;
    timeLineCr = StartRoutine(Timeline());
}

platform::Routine ButtonPickColor::Timeline() {
    PopupColorPickerManager* opened = PopupColorPickerManager::OpenStatic(CurrentColor());
    if (opened) {
        const platform::Ref<PopupColorPickerManager> popup(opened);
        platform::WaitUntil closing = WaitWindowClosingOrClosed(opened->window);
        co_yield std::move(closing);
        platform::Image* i = image.Lock();
        // Popup and image are looked up again after the wait, since either may have gone
        // meanwhile; the swatch then keeps its old colour.
        if (const PopupColorPickerManager* p = popup.Lock(); p && i) i->color = p->GetPickedColor();
    }
    timeLineCr = {};
}

}  // namespace CheatSystem
