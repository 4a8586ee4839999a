#pragma once
// A window that stands for another: its requests go to the source window,
// and once it has been asked to open or close it follows the source's
// event-firing changes, copying its states and firing the same phases on
// itself with the source's event data.

#include "framework/ui/window/Window.h"

namespace Morvane::WindowSystem {

class WindowAvatar : public Window {
public:
    platform::Ref<Window> originalWindow;
    bool initialized = false;  // subscribed to the source's events

    void Fields(platform::FieldVisitor& v) override {
        Window::Fields(v);
        v("originalWindow", originalWindow);
    }
    platform::SceneObject* GetWindowObject() override;
    void OpenWithOption(OpenOption option) override;
    void CloseWithOption(CloseOption option) override;

private:
    void Initialize();
    void Follow(const WindowEventData& data, PanelSystem::PanelPhase phase);
};

}  // namespace Morvane::WindowSystem
