#pragma once
// Small components around windows: registering a scene's window by name,
// opening and closing windows by name from editor-set events, the editor's
// template library, and the demo.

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

// Demo: logs the frame at creation, at start and one frame after creation,
// opens the window "Hello" when the 1 key is pressed, and logs the four
// events of `window` (when set) with that window's name.
class TestWindowSystem : public platform::Behaviour {
public:
    platform::Ref<Window> window;
    void Fields(platform::FieldVisitor& v) override { v("window", window); }
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Routine OneFrameLater();
};

}  // namespace Morvane::WindowSystem
