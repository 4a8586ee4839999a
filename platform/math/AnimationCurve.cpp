/*
 * Keeps m_keys in time order and evaluates between neighbours. The constructor sorts and AddKey
 * inserts in place, because Evaluate finds its segment by binary search and would pick wrong keys
 * from an unsorted list. Evaluate first wraps a time outside the keys back into their range, then
 * blends the two keys around it.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    Sort();
}

void AnimationCurve::Sort() {
    // Stable, so keys sharing a time keep their given order. Between other keys, Evaluate at that
    // time starts from the last of them, which makes a jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

namespace {
float Wrap(float t, float start, float end, WrapMode mode) {
    float span = end - start;
    if (span <= 0) return start;
    // With keys from 0 to 2, time 5 loops to 5 - floor(2.5) * 2 = 1, and floor also brings -0.5 to
    // 1.5.
    if (mode == WrapMode::Loop) return start + (t - start - std::floor((t - start) / span) * span);
    if (mode == WrapMode::PingPong) {
        // The period is twice the span: for 0 to 2, time 3 gives u = 3, past the span, so the
        // result is 4 - 3 = 1.
        float u = std::fmod(std::fabs(t - start), 2 * span);
        return start + (u <= span ? u : 2 * span - u);
    }
    return std::clamp(t, start, end);
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (m_keys.size() == 1) return m_keys[0].value;
    const float start = m_keys.front().time, end = m_keys.back().time;
    if (time < start)
        time = Wrap(time, start, end, preWrapMode);
    else if (time > end)
        time = Wrap(time, start, end, postWrapMode);
    // The segment whose right key is the first key after `time`.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Reached at the last key's own time, as no key lies after it.
    if (it == m_keys.end()) return m_keys.back().value;
    if (it == m_keys.begin()) return m_keys.front().value;
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // A key with an infinite tangent is a step: hold the left value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float u = (time - k0.time) / dt;
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    // Tangents are slopes per unit of time, so dt scales them to u. EaseInOut(0, 0, 2, 10) at 0.5
    // has u = 0.25 and h01 = 0.15625, and returns 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace platform
