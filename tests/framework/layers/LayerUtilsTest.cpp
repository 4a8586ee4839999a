// Layer mask tests.

#include <gtest/gtest.h>

#include "framework/layers/LayerUtils.h"

namespace {

// Tests whether a layer's bit is set in a mask. Layers 0 to 31 each own one bit, and 31 is the
// sign bit; -1 and 32 own none, so even the full mask -1 excludes them.
TEST(LayerUtilsTest, BitOfTheLayer) {
    struct Case {
        int layer, mask;
        bool in;
    };
    const Case cases[] = {{0, 1, true},
                          {0, 2, false},
                          {3, 0b1000, true},
                          {3, 0b0111, false},
                          {31, static_cast<int>(0x80000000u), true},
                          {5, -1, true},
                          {-1, -1, false},
                          {32, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(LayerUtils::IsInLayer(c.layer, c.mask), c.in) << c.layer << " " << c.mask;
}

}  // namespace
