#pragma once
// The engine's random numbers, seeded once (the player's --seed). Main thread only.

#include <cstdint>
#include <random>

#include "platform/math/Math.h"

namespace platform {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    // A point uniformly distributed inside the sphere of radius 1 (boundary
    // included): three draws of Range(-1, 1), repeated until the point lies
    // within the sphere (on average 1.91 tries).
    static Vector3 insideUnitSphere();

private:
    static std::mt19937_64& Generator();
};

}  // namespace platform
