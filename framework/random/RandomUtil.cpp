/*
 * Picks an index by laying the weights end to end, drawing a point on their total length and
 * walking along until the point falls inside one.
 */
#include "framework/random/RandomUtil.h"

#include "platform/core/Random.h"

namespace Utils {

float RandomUtil::GetRandomFloat(std::span<const float> chances) {
    if (chances.empty()) return -1;
    float sum = 0;
    for (float c : chances) sum += c;
    float r = platform::Random::value() * sum;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        // Weights {1, 3} with a draw of 0.5 give r = 2: 2 < 1 fails, r drops to 1, and 1 < 3
        // returns index 1.
        if (r < chances[i]) return static_cast<float>(i);
        r -= chances[i];
    }
    return static_cast<float>(chances.size() - 1);
}

}  // namespace Utils
