/*
 * Holds a plane as a normal, made unit length by the constructor, and an offset such that
 * dot(normal, p) + distance is 0 on the plane and positive on the normal's side.
 */
#include "platform/math/Plane.h"

namespace platform {

Plane::Plane(const Vector3& inNormal, const Vector3& point) : normal(glm::normalize(inNormal)) {
    distance = -glm::dot(normal, point);
}

float Plane::GetDistanceToPoint(const Vector3& point) const {
    return glm::dot(normal, point) + distance;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float toPlane = -glm::dot(ray.origin, normal) - distance;
    if (Math::Approximately(along, 0.0f)) {
        enter = 0;
        return false;
    }
    // Solves dot(normal, origin + direction * enter) + distance = 0. A plane behind the origin
    // leaves `enter` negative and returns false.
    enter = toPlane / along;
    return enter > 0;
}

}  // namespace platform
