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
//
// Pointer presses: every frame the current event system follows the pointer
// (the first finger, or the mouse when no finger touches). A press and a
// release over the same button or toggle click it once; a release over
// anything else, a canceled touch or a control that refuses the click does
// nothing.

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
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
    // The object of the nearest button or toggle of the topmost hit at the point, or nullptr.
    static SceneObject* ClickHandlerAt(const Vector2& screenPosition);

    // Follows the pointer's press and release (only the current event system does).
    void Update() override;

private:
    void Press(const Vector2& screenPosition);
    void Release(const Vector2& screenPosition);

    Ref<SceneObject> m_pressed;          // the click handler under the press
    std::optional<int> m_pressedFinger;  // the finger that pressed; none for the mouse
};

}  // namespace platform
