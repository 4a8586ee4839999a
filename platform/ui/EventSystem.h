#pragma once
// Pointer raycasts over the UI: the graphics under a screen point, topmost
// first, and clicks delivered to the control under the pointer.
//
// Drawing order, topmost first: overlay canvases above camera and world ones
// (those by camera depth); then the sorting layer of the sorting canvas, its
// sorting order, and last the hierarchy order inside it (later draws on top).
// A graphic is hit when it and its canvas are active and enabled, it is a
// raycast target, no canvas group above blocks raycasts, its canvas has an
// enabled UiRaycaster, and the point lies inside its rectangle.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

class Graphic;
class Canvas;
class SceneObject;

struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the graphic's sorting canvas
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;  // hierarchy order inside the sorting canvas
    float distance = 0;
    Vector2 screenPosition{0};
};

class EventSystem : public Behaviour {
public:
    // The first active and enabled event system, or nullptr.
    static EventSystem* current();

    // Every graphic under the screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition);
    // True when the pointer (the mouse, or the first touch when there is one) is over a UI graphic.
    bool IsPointerOverGameObject() const;
    // A pointer click at the screen point: the topmost hit's nearest button or
    // toggle (itself or up its parents) gets the click, when it accepts it.
    // Returns the object that handled it, or nullptr.
    SceneObject* Click(const Vector2& screenPosition);
};

}  // namespace platform
