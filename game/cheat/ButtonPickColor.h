#pragma once
// A colour swatch: a tap opens the colour window with the swatch's colour,
// and once the window is closing (by either of its buttons) the picked colour
// becomes the swatch's. A tap while the window is up from this swatch logs
// "Đang show rồi" and does nothing else. Main thread only.

#include "framework/ui/window/Window.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace CheatSystem {

// A wait that ends once the window is closing, closed or gone.
platform::WaitUntil WaitWindowClosingOrClosed(platform::Ref<Morvane::WindowSystem::Window> window);
// True, with the error "Đang show rồi", while the picker routine `timeLine`
// still runs. Asked of the scheduler, not of the handle: a routine stopped
// because its object was switched off (the menu closed under the window)
// never clears its handle, and must not block the next tap for good.
bool IsStillShowing(const platform::RoutineHandle& timeLine, const platform::Object* context);

class ButtonPickColor : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> image;
    // --- run time: the running routine, or none ---
    platform::RoutineHandle timeLineCr;

    // The image's colour (white without an image).
    platform::Color CurrentColor() const;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnClick();

private:
    platform::Routine Timeline();
};

}  // namespace CheatSystem
