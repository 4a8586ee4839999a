/*
 * Opens a window by the name the caller gives and closes it from one button. OpenStatic goes from
 * the name to the window and on to the component on its object, and calls Open once both are
 * found, while Awake ties the button to Close. Opening and closing act on the window field and not
 * on the window that was looked up, so without that reference both do nothing.
 */
#include "game/cheat/PopupHuePickerManager.h"

#include "framework/ui/window/WindowManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace CheatSystem {

void PopupHuePickerManager::Fields(platform::FieldVisitor& v) {
    v("window", window);
    v("buttonClose", buttonClose);
}

void PopupHuePickerManager::Awake() {
    const platform::Ref<PopupHuePickerManager> self(this);
    if (platform::Button* b = buttonClose.Lock())
        b->onClick.AddListener([self] {
            if (PopupHuePickerManager* p = self.Lock()) p->Close();
        });
}

PopupHuePickerManager* PopupHuePickerManager::OpenStatic(const std::string& windowName) {
    Morvane::WindowSystem::Window* found = Morvane::WindowSystem::WindowManager::GetWindow(windowName);
    if (!found) return nullptr;  // the window manager has logged the missing template
    auto* popup = found->gameObject()->GetComponent<PopupHuePickerManager>();
    if (!popup) {
        platform::Log::Error("The window \"" + windowName + "\" has no PopupHuePickerManager");
        return nullptr;
    }
    popup->Open();
    return popup;
}

void PopupHuePickerManager::Open() {
    if (Morvane::WindowSystem::Window* w = window.Lock()) w->Open();
}

void PopupHuePickerManager::Close() {
    if (Morvane::WindowSystem::Window* w = window.Lock()) w->Close();
}

}  // namespace CheatSystem
