#pragma once
// One control point of a spline: its position, the handle before it
// (`tangent`), the handle after it (`tangent2`) and its normal (the up
// direction of the path there). Positions and handles are points, not offsets.

#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"

namespace platform {

struct SplinePoint {
    Vector3 position{0};
    Vector3 tangent{0};
    Vector3 tangent2{0};
    Vector3 normal{0, 1, 0};

    void Fields(FieldVisitor& v) {
        v("position", position);
        v("tangent", tangent);
        v("tangent2", tangent2);
        v("normal", normal);
    }
    bool operator==(const SplinePoint&) const = default;
};

// A point of the path as evaluated: world position, travel direction, up
// direction and the percent it was evaluated at.
struct SplineSample {
    Vector3 position{0};
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
    double percent = 0;
    Quaternion rotation() const { return Math::LookRotation(forward, up); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
};

namespace Spline {
enum class Direction { Forward = 1, Backward = -1 };
enum class Space { World = 0, Local = 1 };
}  // namespace Spline

template <>
struct EnumNames<Spline::Space> {
    static constexpr std::array<const char*, 2> names{"World", "Local"};
};

}  // namespace platform
