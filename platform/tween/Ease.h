#pragma once
// Easing functions over normalized time t in [0, 1], each starting at 0 and
// ending at 1:
//   Sine:    In 1 - cos(t pi/2); Out sin(t pi/2); InOut -(cos(pi t) - 1) / 2
//   Quad, Cubic, Quart, Quint (power p): In t^p; Out 1 - (1 - t)^p;
//            InOut t < 0.5 ? 2^(p-1) t^p : 1 - (-2t + 2)^p / 2
//   Expo:    In 2^(10t - 10) (0 at 0); Out 1 - 2^(-10t) (1 at 1); InOut from the two halves
//   Circ:    In 1 - sqrt(1 - t^2); Out sqrt(1 - (t - 1)^2); InOut from the two halves
//   Back (overshoot s, default 1.70158): In (s + 1) t^3 - s t^2; Out 1 + (s + 1)(t - 1)^3 + s (t - 1)^2;
//            InOut uses s x 1.525 on the two halves
//   Elastic (amplitude a >= 1, default 1 (also when given the Back default); period p, default 0.3, 0.45 for
//   InOut), with
//            q = p / (2 pi) asin(1 / a): Out a 2^(-10t) sin((t - q) 2 pi / p) + 1;
//            In 1 - Out(1 - t); InOut from the two halves of In and Out
//   Bounce:  Out the classic four-parabola bounce (n1 7.5625, d1 2.75); In 1 - Out(1 - t);
//            InOut from the two halves
//   Flash (n flashes: the overshoot rounded up to an odd whole number, default 3):
//            Flash is a triangle wave 0 -> 1 -> 0 -> 1 ... over n equal parts;
//            InFlash Flash(t) x t (swings grow); OutFlash 1 - (1 - Flash(t))(1 - t) (swings fade);
//            InOutFlash from the two halves
// "InOut from the two halves" means t < 0.5 ? In(2t) / 2 : 0.5 + Out(2t - 1) / 2.

#include <array>
#include <cstdint>

#include "platform/core/FieldVisitor.h"

namespace platform {

enum class Ease : std::uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

template <>
struct EnumNames<Ease> {
    static constexpr std::array<const char*, 36> names{
        "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
        "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
        "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
        "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
};

namespace Easing {
inline constexpr float kDefaultOvershoot = 1.70158f;
// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value at t (clamped to [0, 1]). `overshootOrAmplitude` is the
// overshoot of Back, the amplitude of Elastic and the flash count of Flash;
// `period` is Elastic's period (0 or less: the default). Unset eases as the default.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
}  // namespace Easing

}  // namespace platform
