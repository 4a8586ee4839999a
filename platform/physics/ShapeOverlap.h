#pragma once
// Exact yes-or-no overlap of two collider shapes in world space, for trigger
// contacts: each shape is a core (a point, a segment or a box) grown by a
// radius. Cheaper than a contact manifold, which would also measure depth.

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

namespace platform {

struct ShapeCore {
    enum class Kind { Point, Segment, Box };
    Kind kind = Kind::Point;
    Vector3 a{0}, b{0};                                   // point (a) or segment (a to b); box centre (a)
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box
    Vector3 half{0};                                      // box
    float radius = 0;

    // The core of a shape at a world pose (position, rotation columns).
    static ShapeCore Of(const ColliderShape& shape, const Vector3& position, const glm::mat3& rotation);
};

// True when the two shapes touch or overlap.
bool ShapesOverlap(const ShapeCore& x, const ShapeCore& y);

}  // namespace platform
