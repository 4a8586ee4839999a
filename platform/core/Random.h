#pragma once
// The engine's random numbers, seeded once (the player's --seed). Main thread only.

#include <cstdint>
#include <random>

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

private:
    static std::mt19937_64& Generator();
};

}  // namespace platform
