/*
 * Implements rotation conversions, scalar interpolation and box tests, all without shared state.
 * Euler and EulerAngles are a matched pair, so a change of rotation order in one must be made in
 * the other. The angle helpers build on Repeat: DeltaAngle wraps with it, and LerpAngle uses
 * DeltaAngle to turn the short way.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace Math {

// Rotation order Z, then X, then Y (applied to a vector), as game engines with
// a left-handed Y-up frame use.
Quaternion Euler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder such as -1e-6 plus 360 rounds to 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler() above: q = Ry * Rx * Rz.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push this just past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ax, ay, az;
    // With X at 90 or -90 degrees, Y and Z turn about the same axis, so only their combination can
    // be recovered. It all goes to Y: Euler({90, 30, 10}) comes back as about (90, 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        ax = std::copysign(90.0f, sinX);
        ay = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Rad2Deg;
        ay = -ay;
        az = 0;
    } else {
        ax = std::asin(sinX) * Rad2Deg;
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Rad2Deg;
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Rad2Deg;
    }
    return {Wrap360(ax), Wrap360(ay), Wrap360(az)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // An `up` parallel to `f` leaves no right vector. Looking straight up, this gives (1, 0, 0);
    // the next line covers `f` along Z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, -1), f);
    if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    // The columns are where X, Y and Z end up, so Z turns to face `f`.
    glm::mat3 m(r, u, f);
    return glm::quat_cast(m);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}
float Repeat(float t, float length) {
    // floor makes negatives wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches rounding,
    // so the result may equal `length`.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 350 to 10 gives 20; from 10 to 350 gives 340, then -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) {
    // The sum is not wrapped: from 350 to 10 at 0.5 gives 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}
bool Approximately(float a, float b) {
    // The tolerance is relative to the larger magnitude, with a tiny absolute floor for values
    // near 0, where the relative part vanishes.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Math

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // Boxes that only touch count as intersecting.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(const Vector3& p) {
    Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

}  // namespace platform
