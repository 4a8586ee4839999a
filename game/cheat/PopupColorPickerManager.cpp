/*
 * Passes a colour to a picker widget in a popup and reads the result back. OpenStatic finds the
 * window by name, takes this component from its object and hands over to Open, which opens the
 * window before SetColor sets the colour. No copy of the colour is kept here, so GetPickedColor
 * asks the widget afresh on each call, and a caller needs the pointer OpenStatic returns to read
 * it.
 */
#include "game/cheat/PopupColorPickerManager.h"

#include "framework/ui/window/WindowManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace CheatSystem {

void PopupColorPickerManager::Fields(platform::FieldVisitor& v) {
    v("window", window);
    v("colorPicker", colorPicker);
    v("buttonClose", buttonClose);
    v("buttonSelect", buttonSelect);
}

void PopupColorPickerManager::Awake() {
    // The listeners hold a Ref and not a bare this, so a click that comes after the component is
    // gone finds Lock() empty and does nothing.
    const platform::Ref<PopupColorPickerManager> self(this);
    for (const platform::Ref<platform::Button>& ref : {buttonClose, buttonSelect})
        if (platform::Button* b = ref.Lock())
            b->onClick.AddListener([self] {
                if (PopupColorPickerManager* p = self.Lock()) p->Close();
            });
}

PopupColorPickerManager* PopupColorPickerManager::OpenStatic(const platform::Color& color) {
    Morvane::WindowSystem::Window* found = Morvane::WindowSystem::WindowManager::GetWindow(windowName);
    if (!found) return nullptr;  // the window manager has logged the missing template
    auto* popup = found->gameObject()->GetComponent<PopupColorPickerManager>();
    if (!popup) {
        platform::Log::Error(std::string("The window \"") + windowName + "\" has no PopupColorPickerManager");
        return nullptr;
    }
    popup->Open(color);
    return popup;
}

void PopupColorPickerManager::Open(const platform::Color& color) {
    if (Morvane::WindowSystem::Window* w = window.Lock()) w->Open();
    SetColor(color);
}

void PopupColorPickerManager::SetColor(const platform::Color& color) {
    if (platform::ColorPicker* picker = colorPicker.Lock()) picker->SetColor(color);
}

platform::Color PopupColorPickerManager::GetPickedColor() const {
    const platform::ColorPicker* picker = colorPicker.Lock();
    // White can also be a real pick, so the result alone doesn't tell that the widget is missing.
    return picker ? picker->CurrentColor() : platform::Color::White();
}

void PopupColorPickerManager::Close() {
    if (Morvane::WindowSystem::Window* w = window.Lock()) w->Close();
}

}  // namespace CheatSystem
