/*
 * Polls mouse button 0 every frame and forwards its release as a click at the pointer position;
 * with no current event system the release is dropped.
 */
#include "framework/sample/DemoPointerClicks.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

namespace Morvane::PanelSystem {

void DemoPointerClicks::Update() {
    const platform::Input& input = platform::Engine::Require().input();
    if (!input.GetMouseButtonUp(0)) return;
    if (platform::EventSystem* system = platform::EventSystem::current())
        system->Click(input.mousePosition());
}

}  // namespace Morvane::PanelSystem
