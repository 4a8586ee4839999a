/*
 * Converts points between world, viewport and screen space from the camera's transform, its
 * projection fields and the current screen size. Screen conversions only rescale by the pixel size
 * and pass through the viewport ones, where the projection is worked out; rays build on the same
 * path. The camera lookups ask the engine afresh on each call, so they hold no list that could go
 * stale.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"

namespace platform {

void Camera::Fields(FieldVisitor& v) {
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("depth", depth);
    v("cullingMask", cullingMask);
    v("backgroundColor", backgroundColor);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    // A screen without height gives 1 instead of a division by zero.
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    Vector3 local = glm::inverse(t->rotation()) * (world - t->position());
    // Half the visible height at the point's depth: fixed for orthographic, growing with z for
    // perspective. Behind a perspective camera it turns negative and mirrors x and y, so callers
    // should check the sign of the returned z.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Math::Deg2Rad) * local.z;
    float halfW = halfH * aspect();
    // A perspective point level with the camera has no projection; the centre stands in for it.
    if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, local.z};
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    float z = viewport.z;
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Math::Deg2Rad) * z;
    float halfW = halfH * aspect();
    // Undoes the viewport mapping: with orthographic size 5, viewport y of 1 becomes (1 - 0.5) * 2
    // * 5 = 5 above the axis.
    Vector3 local{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return ViewportToWorldPoint({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f, screen.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform()->forward()};
    // Perspective rays fan out from the camera's position, while orthographic ones all run along
    // forward.
    return {nearPoint, glm::normalize(nearPoint - transform()->position())};
}

Camera* Camera::main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (Camera* c : e->FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (Engine* e = Engine::Current())
        for (Camera* c : e->FindObjectsOfType<Camera>())
            if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort must be stable so that cameras of equal depth keep the order in which the engine
    // returned them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace platform
