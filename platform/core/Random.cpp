/*
 * Draws every number from one shared generator, so a seed repeats a run only when the calls come
 * in the same order.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(0x5eed);
    return generator;
}

void Random::InitState(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // This distribution leaves out its upper bound, so for max 1 the bound becomes the next float
    // above 1.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
    return std::min(d(Generator()), max);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

}  // namespace platform
