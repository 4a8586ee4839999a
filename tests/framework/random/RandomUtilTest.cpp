// The weighted random index.

#include <gtest/gtest.h>

#include <vector>

#include "framework/random/RandomUtil.h"
#include "platform/core/Random.h"

namespace {

// Checks that an index is drawn in proportion to its weight and returned as a float, with -1 for
// an empty list.
TEST(RandomUtilTest, WeightedIndex) {
    platform::Random::InitState(7);
    const std::vector<float> none;
    EXPECT_EQ(Utils::RandomUtil::GetRandomFloat(none), -1);
    struct Case {
        std::vector<float> weights;
        float index;  // the only possible result (draws of exactly 1 aside)
    };
    // Zero weights are passed over, so {0, 0, 5} gives 2; if all are zero, the last index results.
    const Case cases[] = {{{0, 0}, 1}, {{1, 0}, 0}, {{0, 1}, 1}, {{0, 0, 5}, 2}, {{2}, 0}};
    for (const Case& c : cases)
        for (int i = 0; i < 200; ++i) ASSERT_EQ(Utils::RandomUtil::GetRandomFloat(c.weights), c.index);

    int counts[2] = {0, 0};
    const std::vector<float> oneToThree{1, 3};
    // Weight 3 of a total of 4 should win 0.75 of the draws.
    for (int i = 0; i < 4000; ++i) ++counts[static_cast<int>(Utils::RandomUtil::GetRandomFloat(oneToThree))];
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.05);
}

}  // namespace
