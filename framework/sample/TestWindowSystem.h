#pragma once
// Sample of the window system, played by the sample scene.

#include "framework/ui/window/Window.h"
#include "platform/core/Behaviour.h"

namespace Morvane::WindowSystem {

// Logs the frame at creation, at start and one frame after creation,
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
