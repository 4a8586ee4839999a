/*
 * Tests a layer by checking that adding its bit leaves the mask unchanged: mask 8 holds layer 3 (8
 * | 8 = 8) but not layer 2 (8 | 4 = 12).
 */
#include "framework/layers/LayerUtils.h"

#include <cstdint>

bool LayerUtils::IsInLayer(int layer, int layermask) {
    // Shifting a 32-bit value by a negative count or by 32 or more is undefined.
    if (layer < 0 || layer > 31) return false;
    const auto mask = static_cast<std::uint32_t>(layermask);
    return mask == (mask | (std::uint32_t{1} << layer));
}
