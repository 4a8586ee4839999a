/*
 * Names the glm types in use and adds plain value types for colours, boxes, rays and rectangles
 * beside scalar and rotation helpers. The rotation helpers convert with Deg2Rad and Rad2Deg,
 * because glm's angle functions take radians. The shapes cache nothing: corners and sizes are
 * computed from the stored fields at each call.
 */
#pragma once
// Vectors, quaternions and matrices: Y up, Z forward, left-handed; angles in
// the public API are degrees.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Math {
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// A near-zero `forward` gives the identity; `up` need not be perpendicular to it.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Clamped to [0, 1]; 0 when a equals b, which would otherwise divide by zero.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
bool Approximately(float a, float b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
}  // namespace Math

// Axis-aligned bounds by centre and extents.
struct Bounds {
    Vector3 center{0};
    // Half the size on each axis; a negative value would put min above max.
    Vector3 extents{0};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const;
    bool Intersects(const Bounds& other) const;
    // A default Bounds is a point at the origin, which stays inside: adding (2, 2, 2) gives centre
    // and extents of (1, 1, 1).
    void Encapsulate(const Vector3& p);
};

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    // `distance` counts in lengths of `direction`, which is not normalized here.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(const Vector2& p) const {
        // Half-open: a point on the edge shared by two adjacent rectangles belongs to just one.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
