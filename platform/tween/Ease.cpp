/*
 * Turns normalized time into an eased value through one switch over the ease kinds. Evaluate
 * clamps the time first and the helpers count on that. The power, elastic, bounce and flash
 * families have helpers of their own; several In forms mirror the Out form as 1 - Out(1 - t), and
 * many InOut forms join two half-size curves through Halves. No state is kept between calls, so
 * equal arguments give equal results.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform::Easing {

namespace {
constexpr float kPi = 3.14159265358979f;

// Repeated multiplication, for whole powers of zero or more; p = 0 gives 1.
float Pow(float t, int p) {
    float r = 1;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}
float PowIn(float t, int p) {
    return Pow(t, p);
}
float PowOut(float t, int p) {
    return 1 - Pow(1 - t, p);
}
float PowInOut(float t, int p) {
    // Both branches give 0.5 at the middle, so the curve has no jump. For p = 3, t = 0.25 gives 4
    // * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? Pow(2.0f, p - 1) * Pow(t, p) : 1 - Pow(-2 * t + 2, p) / 2;
}

template <class In, class Out>
float Halves(float t, In in, Out out) {
    // Each half runs its curve over a full 0 to 1: t = 0.25 asks for in(0.5), t = 0.75 for
    // out(0.5). Exactly 0.5 belongs to the second half.
    return t < 0.5f ? in(2 * t) / 2 : 0.5f + out(2 * t - 1) / 2;
}

float ElasticOut(float t, float a, float p) {
    if (t <= 0) return 0;
    // The decaying wave still has a remainder of up to a * 2^-10 at t = 1, so the end is returned
    // outright.
    if (t >= 1) return 1;
    if (a == kDefaultOvershoot) a = 1;  // the shared default stands for Elastic's own default amplitude
    // asin takes no argument above 1, so an amplitude below 1 would make the result NaN.
    a = std::max(a, 1.0f);
    // The phase shift that makes the wave start at 0. With a = 1 it is a quarter period, 0.075 for
    // p = 0.3.
    float q = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - q) * 2 * kPi / p) + 1;
}

float BounceOut(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        // Each later piece moves t to the centre of its parabola and adds the height of its lowest
        // point. For t = 0.5 the shifted t is about -0.0455, giving 0.0156 + 0.75 = 0.7656.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

int FlashCount(float overshoot) {
    int n = std::max(1, static_cast<int>(std::ceil(overshoot)));
    // An odd count makes the wave end on a rise, at 1. The default 1.70158 rounds up to 2 and
    // becomes 3; zero or less gives 1.
    return n % 2 == 0 ? n + 1 : n;
}

float FlashWave(float t, int n) {
    if (t >= 1) return 1;
    float x = t * static_cast<float>(n);
    int k = std::min(static_cast<int>(std::floor(x)), n - 1);
    float u = x - static_cast<float>(k);
    // Even parts rise and odd parts fall. With n = 3, t = 0.4 gives x = 1.2, part 1, u = 0.2 and a
    // result of 0.8.
    return k % 2 == 0 ? u : 1 - u;
}
}  // namespace

float Evaluate(Ease ease, float t, float o, float period) {
    // Beyond this range the circular forms would take the square root of a negative number.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Unset:
            return Evaluate(kDefaultEase, t, o, period);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return PowIn(t, 2);
        case Ease::OutQuad:
            return PowOut(t, 2);
        case Ease::InOutQuad:
            return PowInOut(t, 2);
        case Ease::InCubic:
            return PowIn(t, 3);
        case Ease::OutCubic:
            return PowOut(t, 3);
        case Ease::InOutCubic:
            return PowInOut(t, 3);
        case Ease::InQuart:
            return PowIn(t, 4);
        case Ease::OutQuart:
            return PowOut(t, 4);
        case Ease::InOutQuart:
            return PowInOut(t, 4);
        case Ease::InQuint:
            return PowIn(t, 5);
        case Ease::OutQuint:
            return PowOut(t, 5);
        case Ease::InOutQuint:
            return PowInOut(t, 5);
        case Ease::InExpo:
            // The power is 1/1024 at t = 0, not 0, hence the separate case; OutExpo does the same
            // at its end.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return Halves(
                t, [](float u) { return Evaluate(Ease::InExpo, u); },
                [](float u) { return Evaluate(Ease::OutExpo, u); });
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return Halves(
                t, [](float u) { return Evaluate(Ease::InCirc, u); },
                [](float u) { return Evaluate(Ease::OutCirc, u); });
        case Ease::OutElastic:
            return ElasticOut(t, o, period > 0 ? period : 0.3f);
        case Ease::InElastic:
            return 1 - ElasticOut(1 - t, o, period > 0 ? period : 0.3f);
        case Ease::InOutElastic: {
            float p = period > 0 ? period : 0.45f;
            return Halves(
                t, [&](float u) { return 1 - ElasticOut(1 - u, o, p); },
                [&](float u) { return ElasticOut(u, o, p); });
        }
        case Ease::InBack:
            // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
            // Callers must accept values outside [0, 1].
            return (o + 1) * t * t * t - o * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (o + 1) * u * u * u + o * u * u;
        }
        case Ease::InOutBack: {
            float s = o * 1.525f;
            return Halves(
                t, [s](float u) { return (s + 1) * u * u * u - s * u * u; },
                [s](float u) {
                    float w = u - 1;
                    return 1 + (s + 1) * w * w * w + s * w * w;
                });
        }
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InBounce:
            return 1 - BounceOut(1 - t);
        case Ease::InOutBounce:
            return Halves(
                t, [](float u) { return 1 - BounceOut(1 - u); }, [](float u) { return BounceOut(u); });
        case Ease::Flash:
            return FlashWave(t, FlashCount(o));
        case Ease::InFlash:
            return FlashWave(t, FlashCount(o)) * t;
        case Ease::OutFlash:
            // Peaks stay at 1 while the low points climb: with three flashes, the low at t = 2/3
            // is already 2/3.
            return 1 - (1 - FlashWave(t, FlashCount(o))) * (1 - t);
        case Ease::InOutFlash: {
            int n = FlashCount(o);
            return Halves(
                t, [n](float u) { return FlashWave(u, n) * u; },
                [n](float u) { return 1 - (1 - FlashWave(u, n)) * (1 - u); });
        }
    }
    // Reached only by a value that is not a listed Ease; it then eases linearly.
    return t;
}

}  // namespace platform::Easing
