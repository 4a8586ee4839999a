// The engine's seeded random numbers: draws inside the unit sphere.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"

namespace platform {
namespace {

TEST(RandomTest, InsideUnitSphereStaysInTheSphereCoversItAndFollowsTheSeed) {
    Random::InitState(42);
    std::vector<Vector3> first;
    int octants[8] = {};
    int outerShell = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector3 p = Random::insideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        octants[(p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2]++;
        // Uniform in volume: the shell beyond radius 0.8 holds 1 - 0.8^3 = 48.8 % of the points.
        outerShell += glm::length(p) > 0.8f;
        if (i < 5) first.push_back(p);
    }
    for (int n : octants) EXPECT_NEAR(n, 500, 100);
    EXPECT_NEAR(outerShell / 4000.0, 0.488, 0.04);

    Random::InitState(42);
    for (const Vector3& p : first) EXPECT_EQ(Random::insideUnitSphere(), p);
}

}  // namespace
}  // namespace platform
