// Planes: the distance of points, and where rays meet them.

#include <gtest/gtest.h>

#include "platform/math/Plane.h"

using namespace platform;

TEST(PlaneTest, APlaneThroughAPointKeepsItsUnitNormalAndDistance) {
    // The normal is scaled to (0, 1, 0), and the distance is minus its dot product with the point:
    // -1. A point at y = 4 is then 4 - 1 = 3 away, and points below count as negative.
    const Plane plane({0, 2, 0}, {5, 1, -3});
    EXPECT_FLOAT_EQ(plane.normal.y, 1);
    EXPECT_FLOAT_EQ(plane.distance, -1);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({7, 4, 2}), 3);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({0, -1, 0}), -2);
}

TEST(PlaneTest, RaysMeetThePlaneOnlyAhead) {
    const Plane plane({0, 1, 0}, {0, 1, 0});
    struct Row {
        Ray ray;
        bool hit;
        float enter;
    };
    const std::vector<Row> rows{
        {{{0, 11, -10}, glm::normalize(Vector3{0, -1, 1})},
         true,
         10 * std::sqrt(2.0f)},               // a camera looking down
        {{{2, 0, 0}, {0, 1, 0}}, true, 1},    // from below
        {{{0, 3, 0}, {0, 1, 0}}, false, -2},  // the plane behind
        {{{0, 3, 0}, {1, 0, 0}}, false, 0},   // parallel
    };
    for (const Row& row : rows) {
        // Raycast also writes enter on a miss: -2 for a plane behind, 0 for a parallel ray. The
        // odd start value would show if it did not.
        float enter = -99;
        EXPECT_EQ(plane.Raycast(row.ray, enter), row.hit);
        EXPECT_NEAR(enter, row.enter, 1e-4f);
        if (row.hit) {
            EXPECT_NEAR(row.ray.GetPoint(enter).y, 1, 1e-4f);
        }
    }
}
