#pragma once
// An infinite plane by its unit normal and its signed distance from the
// origin (points p on it satisfy dot(normal, p) + distance = 0), and where a
// ray meets it.

#include "platform/math/Math.h"

namespace platform {

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    // The plane through `point` facing `inNormal` (normalized here).
    Plane(const Vector3& inNormal, const Vector3& point);

    // Signed distance of `point` from the plane, positive on the normal's side.
    float GetDistanceToPoint(const Vector3& point) const;
    // True when the ray meets the plane ahead of its origin; `enter` is the
    // distance along the ray. A ray parallel to the plane gives false and 0;
    // a plane behind the ray gives false and the (negative) distance.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace platform
