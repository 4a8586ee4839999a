// The exact overlap tests behind trigger contacts, on a table of shape pairs
// just touching, just apart and crossing at angles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/ShapeOverlap.h"

using namespace platform;

namespace {

// Places two shapes by position and rotation and checks whether they overlap, against a table of
// expected answers. The helpers fill a ColliderShape for one kind each, and At turns it into the
// ShapeCore that ShapesOverlap takes. Many rows come in pairs, one just inside the touching
// distance and one just outside, so a small error in a radius, an extent or a rotation flips a
// result.
ColliderShape Sphere(float r) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = r;
    return s;
}
// The height includes both round ends: a capsule of height 3 centred at y = 2.45 has its tip at
// 0.95. Axis 0 lies along x, 1 stands along y and 2 lies along z.
ColliderShape Capsule(float r, float h, int axis = 1) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = r;
    s.height = h;
    s.axis = axis;
    return s;
}
// Takes half extents, so {1, 1, 1} is a cube with edges of 2.
ColliderShape Box(Vector3 half) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = half;
    return s;
}
// The angles are in degrees and become the rotation matrix that ShapeCore::Of expects.
ShapeCore At(const ColliderShape& s, Vector3 p, Vector3 euler = {0, 0, 0}) {
    return ShapeCore::Of(s, p, glm::mat3_cast(Math::Euler(euler)));
}

}  // namespace

TEST(ShapeOverlapTest, PairsTouchExactlyWhenTheirSurfacesMeet) {
    struct Case {
        std::string name;
        ShapeCore a, b;
        bool overlap;
    };
    // One percent either side of touching. Two spheres of radius 0.5 touch at a distance of
    // exactly 1.
    const float in = 0.99f, out = 1.01f;
    // Limits behind the numbers: a sphere at 1.8, 1.8 is 0.8 x sqrt(2) = 1.13 from the box corner,
    // and at 1.7, 1.7 it is 0.99, against a radius of 1. The thin gate is touched up to 0.3 + 0.1
    // = 0.4, the turned box by a lying capsule up to 1.414 + 0.2 = 1.614, and by another box up to
    // 1 + 1.414 = 2.414.
    std::vector<Case> cases{
        {"spheres close", At(Sphere(0.5f), {0, 0, 0}), At(Sphere(0.5f), {in, 0, 0}), true},
        {"spheres apart", At(Sphere(0.5f), {0, 0, 0}), At(Sphere(0.5f), {out, 0, 0}), false},
        {"sphere on a box face", At(Sphere(0.5f), {0, 0, 0.5f + 0.5f * in}), At(Box({1, 1, 0.5f}), {0, 0, 0}),
         true},
        {"sphere off a box face", At(Sphere(0.5f), {0, 0, 0.5f + 0.5f * out}),
         At(Box({1, 1, 0.5f}), {0, 0, 0}), false},
        // Off a corner along the diagonal: inside the corner's bounding box, outside the rounded corner.
        {"sphere near a box corner", At(Sphere(1), {1.8f, 1.8f, 0}), At(Box({1, 1, 1}), {0, 0, 0}), false},
        {"sphere at a box corner", At(Sphere(1), {1.7f, 1.7f, 0}), At(Box({1, 1, 1}), {0, 0, 0}), true},
        {"capsule through a thin gate", At(Capsule(0.3f, 1.6f), {0, 0.8f, 0.35f}),
         At(Box({3, 1, 0.1f}), {0, 1, 0}), true},
        {"capsule before a thin gate", At(Capsule(0.3f, 1.6f), {0, 0.8f, 0.45f}),
         At(Box({3, 1, 0.1f}), {0, 1, 0}), false},
        {"capsule tip into a box", At(Capsule(0.5f, 3), {0, 2.45f, 0}), At(Box({1, 1, 1}), {0, 0, 0}), true},
        {"capsule tip above a box", At(Capsule(0.5f, 3), {0, 2.55f + 0.01f, 0}),
         At(Box({1, 1, 1}), {0, -0.1f, 0}), false},
        {"lying capsule across a rotated box edge", At(Capsule(0.2f, 4, 0), {0, 0, 1.6f}),
         At(Box({1, 1, 1}), {0, 0, 0}, {0, 45, 0}), true},
        {"lying capsule past a rotated box edge", At(Capsule(0.2f, 4, 0), {0, 0, 1.7f}),
         At(Box({1, 1, 1}), {0, 0, 0}, {0, 45, 0}), false},
        {"capsules crossing", At(Capsule(0.25f, 2, 0), {0, 0, 0}), At(Capsule(0.25f, 2, 2), {0, 0.49f, 0}),
         true},
        {"capsules passing", At(Capsule(0.25f, 2, 0), {0, 0, 0}), At(Capsule(0.25f, 2, 2), {0, 0.51f, 0}),
         false},
        {"boxes face to face", At(Box({1, 1, 1}), {0, 0, 0}), At(Box({1, 1, 1}), {1.99f, 0, 0}), true},
        {"boxes apart", At(Box({1, 1, 1}), {0, 0, 0}), At(Box({1, 1, 1}), {2.01f, 0, 0}), false},
        // A box turned 45 degrees reaches sqrt(2) along x.
        {"turned box corner in", At(Box({1, 1, 1}), {0, 0, 0}), At(Box({1, 1, 1}), {2.4f, 0, 0}, {0, 45, 0}),
         true},
        {"turned box corner out", At(Box({1, 1, 1}), {0, 0, 0}),
         At(Box({1, 1, 1}), {2.45f, 0, 0}, {0, 45, 0}), false},
        // Edge against edge: both turned, apart only along a cross-product axis.
        {"edges crossed apart", At(Box({1, 1, 1}), {0, 0, 0}, {0, 45, 0}),
         At(Box({1, 1, 1}), {0, 2.9f, 0}, {45, 0, 0}), false},
        {"edges crossed touching", At(Box({1, 1, 1}), {0, 0, 0}, {0, 45, 0}),
         At(Box({1, 1, 1}), {0, 2.3f, 0}, {45, 0, 0}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
        // The answer must not depend on argument order, which matters most for pairs of different
        // kinds.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}
