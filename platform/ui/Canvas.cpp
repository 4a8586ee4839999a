/*
 * Works out which canvas governs the drawing, sorting and pointer rays of a nested canvas, and
 * places a root canvas in space. The hierarchy queries build on parentCanvas, which skips disabled
 * canvases, so enabling or disabling one can change the root and sorting canvas of those below it.
 * Results are not cached: each query walks the parents again.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("worldCamera", worldCamera);
    v("planeDistance", planeDistance);
    v("overrideSorting", overrideSorting);
    v("sortingOrder", sortingOrder);
    v("sortingLayerName", sortingLayerName);
    v("scaleFactor", scaleFactor);
}

Canvas* Canvas::parentCanvas() const {
    // The walk starts at the parent object, so another canvas on the same object never counts as a
    // parent.
    SceneObject* o = gameObject();
    for (SceneObject* p = o ? o->parentObject() : nullptr; p; p = p->parentObject())
        for (Canvas* c : p->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // A root that does not override sorting leaves through the break, so the result is never null.
    while (!c->overrideSorting) {
        Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

int Canvas::sortingLayerValue() const {
    return SortingLayer::GetLayerValueFromName(sortingLayerName);
}

bool Canvas::drawsAsOverlay() const {
    // The root's mode decides; renderMode on a nested canvas has no effect here.
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return true;
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return !root->worldCamera.Lock();
    return false;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (drawsAsOverlay()) return nullptr;
    if (Camera* c = root->worldCamera.Lock()) return c;
    return Camera::main();
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    // A zero or negative scaleFactor falls back to 1, which keeps the divisions by scale below
    // valid.
    const float scale = scaleFactor > 0 ? scaleFactor : 1;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (renderMode == RenderMode::WorldSpace) return;  // placed by its own transform
    rt->set_pivot({0.5f, 0.5f});
    // The size shrinks by the scale that localScale later restores: a 1920x1080 overlay at scale 2
    // is 960x540 units, drawn 1920x1080.
    rt->set_sizeDelta(screen / scale);
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Lock() : nullptr;
    if (!cam) {
        rt->set_rotation(Quaternion(1, 0, 0, 0));
        rt->set_localScale(Vector3(scale, scale, scale));
        // With the pivot at the centre, this puts the lower left corner at the world origin, one
        // world unit per pixel.
        rt->set_position({screen.x / 2, screen.y / 2, 0});
        return;
    }
    // In front of the camera at the plane distance, filling its view.
    float worldHeight = cam->orthographic
                            ? 2 * cam->orthographicSize
                            : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * Math::Deg2Rad);
    // Makes the canvas height equal worldHeight: orthographicSize 5 gives 10 world units, so 1080
    // canvas units get s = 10 / 1080, about 0.0093.
    float s = screen.y > 0 ? worldHeight / (screen.y / scale) : 1;
    rt->set_rotation(cam->transform()->rotation());
    rt->set_localScale(Vector3(s, s, s));
    rt->set_position(cam->transform()->position() + cam->transform()->forward() * planeDistance);
}

}  // namespace platform
