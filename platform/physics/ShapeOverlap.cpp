/*
 * Decides whether two collider shapes touch by reducing each to a core and comparing distances
 * between cores with their radii. ShapeCore::Of builds the world-space core, and ShapesOverlap
 * picks a test from the two kinds. Points and segments share one path, because a point is stored
 * as a segment whose ends coincide. Two boxes go through a separating axis test instead, since
 * neither has a radius to compare against. Touching counts as overlap throughout.
 */
#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

ShapeCore ShapeCore::Of(const ColliderShape& shape, const Vector3& position, const glm::mat3& rotation) {
    ShapeCore c;
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere:
            c.kind = Kind::Point;
            c.a = c.b = position;
            c.radius = shape.radius;
            break;
        case ColliderShape::Kind::Capsule: {
            c.kind = Kind::Segment;
            const Vector3 dir = rotation[shape.axis];
            // The height includes both round caps, so h is half the distance between the cap
            // centres: height 2 and radius 0.5 give 0.5. A capsule shorter than its diameter
            // clamps to 0 and acts as a sphere.
            const float h = std::max(0.0f, shape.height * 0.5f - shape.radius);
            c.a = position - dir * h;
            c.b = position + dir * h;
            c.radius = shape.radius;
            break;
        }
        case ColliderShape::Kind::Box:
            c.kind = Kind::Box;
            c.a = c.b = position;
            // The columns must be unit length and mutually perpendicular, because the tests below
            // read dot products with them as distances.
            for (int i = 0; i < 3; ++i) c.axes[i] = rotation[i];
            c.half = shape.halfExtents;
            break;
    }
    return c;
}

namespace {

// Measures in the box's own axes: what exceeds the half extent on an axis adds its square, and a
// point inside gives 0. With half extents of 1, an offset of (2, 0, 3) along the axes gives 1 + 0
// + 4 = 5.
float PointBoxDistance2(const Vector3& p, const ShapeCore& box) {
    const Vector3 d = p - box.a;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::abs(glm::dot(d, box.axes[i])) - box.half[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

// Squared distance between segments p1-q1 and p2-q2 (points are segments of length 0).
float SegmentSegmentDistance2(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float eps = 1e-12f;
    float s = 0, t = 0;
    // Lengths near zero are sorted out first, because the divisions by a and e below need real
    // segments.
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // For parallel segments denom is about 0 and many pairs are equally close, so s starts
            // at 0 and t is worked out from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the old s no longer fits; it is
            // solved again for that end point.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// The squared distance from a box to a segment is convex along the segment:
// a golden-section search finds its least value.
bool SegmentNearBox(const Vector3& p, const Vector3& q, float radius, const ShapeCore& box) {
    const float r2 = radius * radius;
    auto f = [&](float t) { return PointBoxDistance2(p + (q - p) * t, box); };
    if (f(0) <= r2 || f(1) <= r2) return true;
    // With no length the distance is the same everywhere, and the ends have already failed.
    if (glm::dot(q - p, q - p) < 1e-12f) return false;
    // Because g * g = 1 - g, one inner point of the old interval is also an inner point of the new
    // one, so each round evaluates f once. From 0.382 and 0.618, dropping the right part leaves
    // 0.236 and 0.382. Thirty rounds shrink the interval to about 5e-7.
    constexpr float g = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 30; ++i) {
        if (f1 <= r2 || f2 <= r2) return true;
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    // The small tolerance lets a grazing contact count despite rounding in the search.
    return std::min(f1, f2) <= r2 * (1 + 1e-5f) + 1e-10f;
}

// Separating axis test of two oriented boxes.
bool BoxesOverlap(const ShapeCore& x, const ShapeCore& y) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(x.axes[i], y.axes[j]);
            // Near-parallel edges make a cross product close to zero, where rounding alone could
            // look like a gap; the padding tips such cases towards overlap.
            AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;
        }
    const Vector3 d = y.a - x.a;
    const float t[3] = {glm::dot(d, x.axes[0]), glm::dot(d, x.axes[1]), glm::dot(d, x.axes[2])};
    // First the three face axes of x, then those of y: a gap along one axis is enough to prove the
    // boxes apart.
    for (int i = 0; i < 3; ++i) {
        const float rb = y.half[0] * AbsR[i][0] + y.half[1] * AbsR[i][1] + y.half[2] * AbsR[i][2];
        if (std::abs(t[i]) > x.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = x.half[0] * AbsR[0][j] + x.half[1] * AbsR[1][j] + x.half[2] * AbsR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + y.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The remaining nine axes are cross products of one edge from each box. They are not
            // normalised, which does no harm because both sides of the comparison scale by the
            // same length.
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = x.half[i1] * AbsR[i2][j] + x.half[i2] * AbsR[i1][j];
            const float rb = y.half[j1] * AbsR[i][j2] + y.half[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    return true;
}

}  // namespace

bool ShapesOverlap(const ShapeCore& x, const ShapeCore& y) {
    using K = ShapeCore::Kind;
    if (x.kind == K::Box && y.kind == K::Box) return BoxesOverlap(x, y);
    if (x.kind == K::Box) return SegmentNearBox(y.a, y.b, y.radius, x);
    if (y.kind == K::Box) return SegmentNearBox(x.a, x.b, x.radius, y);
    // Comparing squares avoids a root: radii 1 and 2 with centres 3 apart give 9 <= 9, a touch.
    const float r = x.radius + y.radius;
    return SegmentSegmentDistance2(x.a, x.b, y.a, y.b) <= r * r;
}

}  // namespace platform
