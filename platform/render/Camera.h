#pragma once
// A camera: perspective or orthographic projection over the whole screen, and
// the conversions between screen, viewport and world points. State only.
// Screen points are pixels from the bottom-left; z is the distance along the
// camera's forward axis.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

class Camera : public Behaviour {
public:
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    std::int32_t cullingMask = -1;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};

    void Fields(FieldVisitor& v) override;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras, by depth then creation order.
    static std::vector<Camera*> allCameras();
};

}  // namespace platform
