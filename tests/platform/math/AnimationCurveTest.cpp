// Animation curves: cubic Hermite segments through keys with tangents, and
// what happens outside the keys.

#include <gtest/gtest.h>

#include "platform/math/AnimationCurve.h"

using namespace platform;

TEST(AnimationCurveTest, HermiteSegmentsFollowTheKeysAndTheirTangents) {
    struct Row {
        AnimationCurve curve;
        float time;
        float expected;
    };
    // A key is time, value, incoming tangent, outgoing tangent. At 0.25 the curve gives 3 x 0.0625
    // - 2 x 0.015625 = 0.15625.
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});         // smoothstep 3t^2 - 2t^3
    const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);  // slope 2
    const AnimationCurve steep({{0, 0, 0, 4}, {1, 0, 4, 0}});        // h10 x 4 + h11 x 4
    // At 0.5 the two tangent terms are 0.125 and -0.125 and cancel out; at 0.25 they add up to
    // 0.375. The rows at -3 and 7 lie outside the keys and hold the end values.
    const std::vector<Row> rows{
        {flat, 0.25f, 0.15625f},
        {flat, 0.5f, 0.5f},
        {flat, 1, 1},
        {line, 0.5f, 3},
        {line, 1.5f, 5},
        {steep, 0.5f, 0},
        {steep, 0.25f, 4 * (0.015625f - 0.125f + 0.25f) + 4 * (0.015625f - 0.0625f)},
        {flat, -3, 0},
        {flat, 7, 1},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.curve.Evaluate(r.time), r.expected, 1e-5) << "t = " << r.time;
}

TEST(AnimationCurveTest, KeysSortByTimeAndWrapModesRepeatOutsideThem) {
    AnimationCurve c({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(c.keys().front().time, 0);
    // AddKey returns the index after sorting: 0.5 falls between the keys at 0 and 1.
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    c.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(1.5f), c.Evaluate(0.5f), 1e-6);
    c.postWrapMode = WrapMode::PingPong;
    // The keys span one second, so 1.25 runs back from the end to 2 - 1.25 = 0.75.
    EXPECT_NEAR(c.Evaluate(1.25f), c.Evaluate(0.75f), 1e-6);
    // Without keys the value is 0; a single key gives its value at other times too.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(-1), 7);
}

TEST(AnimationCurveTest, ThePanelOpenCurvePassesItsKeys) {
    AnimationCurve open({{0, 0, 0, 0}, {0.5714f, 1.144847f, 0, 0}, {0.8f, 0.95f, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(open.Evaluate(0.5714f), 1.144847f);
    EXPECT_FLOAT_EQ(open.Evaluate(0.8f), 0.95f);
    EXPECT_GT(open.Evaluate(0.68f), 0.95f);  // flat tangents: no overshoot between keys
    EXPECT_LT(open.Evaluate(0.68f), 1.144847f);
}
