#pragma once
// A hue window (its name set where it is opened from): opened by name, closed
// by its close button. Main thread only.

#include <string>

#include "framework/ui/window/Window.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace CheatSystem {

class PopupHuePickerManager : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<Morvane::WindowSystem::Window> window;
    platform::Ref<platform::Button> buttonClose;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    // The window of that name opened; nullptr, logged, when there is none or it lacks this component.
    static PopupHuePickerManager* OpenStatic(const std::string& windowName);
    void Open();

private:
    void Close();
};

}  // namespace CheatSystem
