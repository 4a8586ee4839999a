#pragma once
// Small components around windows: registering a scene's window by name,
// opening and closing windows by name from editor-set events, and the
// editor's template library.

#include <string>

#include "framework/ui/window/Window.h"
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace Morvane::WindowSystem {

// Registers `window` under `windowName` at creation.
class AddToWindowManagerRuntime : public platform::Behaviour {
public:
    std::string windowName;
    platform::Ref<Window> window;
    void Fields(platform::FieldVisitor& v) override {
        v("windowName", windowName);
        v("window", window);
    }
    void Awake() override;
    // Editor reset: the window on its own object and that object's name.
    void Reset();
};

// For buttons and other editor-set events.
class WindowManagerMethodShortcut : public platform::Behaviour {
public:
    void OpenWindow(const std::string& windowName);
    void CloseWindow(const std::string& windowName);
};

// Template slots for making new windows in the editor; nothing at run time reads it.
class LibraryWindowTemplate : public platform::Asset {
public:
    platform::Ref<platform::SceneObject> windowAnimator_Canvas_Overlay_Portrait,
        windowAnimator_Canvas_Overlay_Landscape, windowAnimator_Overlay, windowAnimator_NonOverlay,
        windowTween_Canvas_Overlay_Portrait, windowTween_Canvas_Overlay_Landscape, windowTween_Overlay,
        windowTween_NonOverlay;
    void Fields(platform::FieldVisitor& v) override;
    // The first library found under "Morvane", cached; nullptr when there is none.
    static LibraryWindowTemplate* Instance();
};

}  // namespace Morvane::WindowSystem
