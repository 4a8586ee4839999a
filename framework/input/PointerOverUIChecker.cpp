/*
 * Picks one screen point, the first touch before the mouse, and raycasts the UI there; the event
 * system is checked first, so without one the input is not read.
 */
#include "framework/input/PointerOverUIChecker.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

bool PointerOverUIChecker::IsOverUI() {
    if (!platform::EventSystem::current()) return false;
    const platform::Input& input = platform::Input::Current();
    const platform::Vector2 at = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
    return !platform::EventSystem::RaycastAll(at).empty();
}
