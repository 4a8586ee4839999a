#pragma once
// A weighted random index from the engine's random numbers. Main thread.

#include <span>

namespace Utils {

class RandomUtil {
public:
    // Index i with a chance of chances[i] / sum, as a float; the last index
    // when the draw runs past the weights (all zero), -1 for no weights.
    static float GetRandomFloat(std::span<const float> chances);
};

}  // namespace Utils
