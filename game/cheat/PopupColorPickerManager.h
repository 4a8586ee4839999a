#pragma once
// The colour window "popup color picker": opened with a colour set on its
// picker widget; the colour the user picks stays on the widget, and both of
// its buttons (close, select) only close the window. Main thread only.

#include "framework/ui/window/Window.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"

namespace CheatSystem {

class PopupColorPickerManager : public platform::Behaviour {
public:
    static constexpr const char* windowName = "popup color picker";

    // --- engine data ---
    platform::Ref<Morvane::WindowSystem::Window> window;
    platform::Ref<platform::ColorPicker> colorPicker;
    platform::Ref<platform::Button> buttonClose;
    platform::Ref<platform::Button> buttonSelect;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    // The window "popup color picker" (made from its template when needed)
    // opened with `color`; nullptr, logged, when there is none or it lacks this component.
    static PopupColorPickerManager* OpenStatic(const platform::Color& color);
    // Opens the window and sets the widget's colour.
    void Open(const platform::Color& color);
    // Sets the widget's colour without opening.
    void SetColor(const platform::Color& color);
    // The widget's current colour (white without a widget).
    platform::Color GetPickedColor() const;

private:
    void Close();
};

}  // namespace CheatSystem
