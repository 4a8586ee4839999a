// Each ease family, run as real tweens on the virtual clock and compared at
// chosen times with its closed-form formula.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

// Checks eases along two paths. The table built by Rows pairs an ease with a reference formula in
// double; a tween per row runs from 0 to 1 on one Engine, and what its setter stored is compared
// with the formula after each frame. The other tests ask Easing::Evaluate directly for the end
// points, or run single tweens for the default ease, an overshoot argument and a curve. Tests that
// step frames raise the maximum delta time first, so that a frame of a quarter second or more is
// not cut short.
constexpr double kPi = 3.14159265358979323846;

struct EaseRow {
    const char* name;
    Ease ease;
    std::function<double(double)> formula;
};

// Four parabolas, each shifted so that its lowest point lies inside its own stretch of t. For t =
// 0.5 the second one applies: t becomes about -0.04545, and 7.5625 * t * t + 0.75 gives 0.765625.
// The parameter is a copy, so shifting it does not touch the caller's time.
double Bounce(double t) {
    const double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// Three flashes: a triangle wave 0 -> 1 -> 0 -> 1.
double Tri(double t) {
    if (t >= 1) return 1;
    double x = t * 3;
    // Holds k at the third segment even if x rounds up to 3. For t = 0.5, x is 1.5, k is 1 and u
    // is 0.5, so the falling segment returns 0.5; for t = 0.75, k is 2 and the rising one returns
    // 0.25.
    int k = std::min(static_cast<int>(std::floor(x)), 2);
    double u = x - k;
    return k % 2 == 0 ? u : 1 - u;
}

std::vector<EaseRow> Rows() {
    // The lambdas below copy these constants with [=], since they are called after Rows has
    // returned. c3 is c1 + 1 so that the back formula ends at c3 - c1 = 1.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    return {
        {"Linear", Ease::Linear, [](double t) { return t; }},
        {"InSine", Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {"OutSine", Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
        {"InOutSine", Ease::InOutSine, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {"InQuad", Ease::InQuad, [](double t) { return t * t; }},
        {"OutQuad", Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {"InOutQuad", Ease::InOutQuad,
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
        {"InCubic", Ease::InCubic, [](double t) { return t * t * t; }},
        {"OutCubic", Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
        {"InOutCubic", Ease::InOutCubic,
         [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
        {"InQuart", Ease::InQuart, [](double t) { return std::pow(t, 4); }},
        {"OutQuint", Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
        {"InOutExpo", Ease::InOutExpo,
         [](double t) {
             // The exact test for 1 is needed: the last branch alone would give (2 - 2^-10) / 2,
             // about 0.9995, which is outside the tolerance of 1e-5.
             return t == 1 ? 1 : t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
         }},
        {"OutCirc", Ease::OutCirc, [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }},
        {"InBack", Ease::InBack, [=](double t) { return c3 * t * t * t - c1 * t * t; }},
        {"OutBack", Ease::OutBack,
         [=](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
        {"InOutBack", Ease::InOutBack,
         [=](double t) {
             // Dips below 0 in the first half and rises above 1 in the second: at t = 0.25 it
             // gives about -0.0997.
             return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
         }},
        {"InElastic", Ease::InElastic,
         [=](double t) {
             return t == 0 ? 0 : t == 1 ? 1 : -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
         }},
        {"OutElastic", Ease::OutElastic,
         [=](double t) {
             // Without the branch for 1 the decaying sine would still add about 0.0005 at the end.
             return t == 0 ? 0 : t == 1 ? 1 : std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
         }},
        {"InOutElastic", Ease::InOutElastic,
         [=](double t) {
             // Only 1 has a branch of its own. At 0 the formula would leave about 0.00008, but the
             // rows are sampled from 0.25 on.
             return t == 1    ? 1
                    : t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                              : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
         }},
        {"InBounce", Ease::InBounce, [](double t) { return 1 - Bounce(1 - t); }},
        {"OutBounce", Ease::OutBounce, [](double t) { return Bounce(t); }},
        {"InOutBounce", Ease::InOutBounce,
         [](double t) { return t < 0.5 ? (1 - Bounce(1 - 2 * t)) / 2 : (1 + Bounce(2 * t - 1)) / 2; }},
        {"Flash", Ease::Flash, [](double t) { return Tri(t); }},
        {"InFlash", Ease::InFlash, [](double t) { return Tri(t) * t; }},
        {"OutFlash", Ease::OutFlash, [](double t) { return 1 - (1 - Tri(t)) * (1 - t); }},
    };
}

}  // namespace

TEST(EaseTest, TweenValuesFollowTheClosedFormOfEachEaseFamily) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    std::vector<EaseRow> rows = Rows();
    std::vector<float> values(rows.size(), -1);
    // The setters hold a reference to values and a copy of i, so the vector gets its full size
    // beforehand and must not be resized while the tweens run.
    for (std::size_t i = 0; i < rows.size(); ++i)
        Tweens::Float(0, 1, 1, [&values, i](float v) { values[i] = v; }).SetEase(rows[i].ease);

    // Quarters are exact in binary, so the last t equals 1 exactly and meets the t == 1 branches
    // of the formulas.
    for (double t : {0.25, 0.5, 0.75, 1.0}) {
        engine.RunFrame(0.25f);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(values[i], rows[i].formula(t), 1e-5) << rows[i].name << " at t = " << t;
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum as integers, which needs consecutive values and a names table in the same
    // order. This also reaches eases without a row above, such as InOutFlash.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-6) << EnumNames<Ease>::names[e];
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-6) << EnumNames<Ease>::names[e];
    }
}

TEST(EaseTest, TheDefaultEaseIsOutQuadAndBackTakesItsOvershoot) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    float plain = -1, back = -1;
    Tweens::Float(0, 1, 1, [&](float v) { plain = v; });
    Tweens::Float(0, 1, 1, [&](float v) { back = v; }).SetEase(Ease::InBack, 3);
    engine.RunFrame(0.5f);
    // OutQuad at half time: 1 - 0.5 * 0.5 = 0.75. No SetEase was called on this tween.
    EXPECT_NEAR(plain, 0.75, 1e-6);
    // The 3 given to SetEase takes the place of c1 in the InBack formula, and 4 that of c3: 0.5 -
    // 0.75 = -0.25.
    EXPECT_NEAR(back, 4 * 0.125 - 3 * 0.25, 1e-6);
}

TEST(EaseTest, ACurveEasesByItsValueAtNormalizedTime) {
    Engine engine;
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    // The default open curve of a ping-pong panel: it overshoots and settles at 1.
    AnimationCurve curve({{0, 0, 0, 0}, {0.5714f, 1.144847f, 0, 0}, {0.8f, 0.95f, 0, 0}, {1, 1, 0, 0}});
    float scale = 0;
    Tweens::Float(0.22146f, 1, 1, [&](float v) { scale = v; }).SetEase(curve);
    // Two halves add up to the time of the second key. The checks sit on key times, so they depend
    // on the key values and not on the shape between them.
    engine.RunFrame(0.5714f * 0.5f);
    engine.RunFrame(0.5714f * 0.5f);
    EXPECT_NEAR(scale, 0.22146 + (1 - 0.22146) * 1.144847, 1e-3);  // about 1.113
    engine.RunFrame(0.8f - 0.5714f);
    EXPECT_NEAR(scale, 0.22146 + (1 - 0.22146) * 0.95, 1e-3);  // about 0.961
    engine.RunFrame(0.2f);
    EXPECT_NEAR(scale, 1, 1e-5);
}
