/*
 * Turns a position within a loop and a loop index into a value and writes it through a setter
 * function or to a Transform. Startup captures the starting value and has to run before ApplyLoop,
 * which computes from that start each time instead of adding to the current value, so frame steps
 * do not build up error. Yoyo mirroring and incremental offsets come from two shared helpers.
 */
#include "platform/tween/Tweeners.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
// Normalized time of a loop position, mirrored on the way back of a yoyo.
float LoopTime(const TweenCore& t, float position, int loopIndex) {
    // A zero duration counts as the loop's end and avoids the division. For a yoyo of 2 seconds,
    // position 0.5 in loop 1 gives 0.25, mirrored to 0.75.
    float u = t.duration > 0 ? position / t.duration : 1;
    if (t.loopType == LoopType::Yoyo && loopIndex % 2 == 1) u = 1 - u;
    return u;
}
float Increments(const TweenCore& t, int loopIndex) {
    return t.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0;
}
}  // namespace

void FunctionTweener::Startup() {
    m_start = get ? get() : from;
}

void FunctionTweener::ApplyLoop(float position, int loopIndex) {
    if (!set) return;
    // From 10 to 15, incremental loop 2 at ease 0.5 sets 10 + 5 * 2.5 = 22.5.
    const float change = endValue - m_start;
    const float e = EaseValue(LoopTime(*this, position, loopIndex));
    set(m_start + change * (Increments(*this, loopIndex) + e));
}

void RotationTweener::Startup() {
    auto* t = static_cast<Transform*>(LiveTarget());
    if (!t) return;
    m_start = local ? t->localRotation() : t->rotation();
}

void RotationTweener::ApplyLoop(float position, int loopIndex) {
    auto* t = static_cast<Transform*>(LiveTarget());
    if (!t) return;
    const float e = EaseValue(LoopTime(*this, position, loopIndex)) + Increments(*this, loopIndex);
    Quaternion q;
    switch (kind) {
        case Kind::Slerp:
            q = glm::slerp(m_start, endValue, e);
            break;
        case Kind::AddLocal:
            // The angles are scaled before they become a quaternion, so full turns survive: 720
            // degrees at e 0.25 is a turn of 180. Multiplying on the right turns about local axes,
            // on the left about world axes.
            q = m_start * Math::Euler(addEuler * e);
            break;
        case Kind::AddWorld:
            q = Math::Euler(addEuler * e) * m_start;
            break;
    }
    if (local)
        t->set_localRotation(q);
    else
        t->set_rotation(q);
}

void JumpTweener::Startup() {
    if (auto* t = static_cast<Transform*>(LiveTarget())) m_start = local ? t->localPosition() : t->position();
}

void JumpTweener::ApplyLoop(float position, int loopIndex) {
    auto* t = static_cast<Transform*>(LiveTarget());
    if (!t) return;
    const float u = LoopTime(*this, position, loopIndex);
    const float e = EaseValue(u);
    Vector3 p = m_start + (endValue - m_start) * (Increments(*this, loopIndex) + e);
    // Two jumps at e 0.75 give phase 1.5, so arc is 0.5 and the height is exactly `power`, the top
    // of the second jump. Fewer than one jump counts as one.
    const float phase = e * static_cast<float>(std::max(1, jumps));
    // Eases that overshoot 0 or 1 get no extra height outside the jump.
    const float arc = e >= 1 || e <= 0 ? 0 : phase - std::floor(phase);
    p.y += power * 4 * arc * (1 - arc);
    if (local)
        t->set_localPosition(p);
    else
        t->set_position(p);
}

void ShakeRotationTweener::Startup() {
    auto* t = static_cast<Transform*>(LiveTarget());
    if (!t) return;
    m_start = t->localRotation();
    // A vibrato of 10 over 0.5 seconds makes 5 offsets. At least two are needed, since the last is
    // zero and the fade divides by steps - 1.
    const int steps = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    m_offsets.resize(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps - 1; ++i) {
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(steps - 1) : 1;
        Vector3 dir;
        for (int c = 0; c < 3; ++c)
            dir[c] = randomness == 0 ? (i % 2 == 0 ? 1.0f : -1.0f) : Random::Range(-1.0f, 1.0f);
        m_offsets[static_cast<std::size_t>(i)] = strength * dir * fade;
    }
    m_offsets.back() = Vector3(0);
}

void ShakeRotationTweener::ApplyLoop(float position, int loopIndex) {
    auto* t = static_cast<Transform*>(LiveTarget());
    if (!t || m_offsets.empty()) return;
    // Keeps an overshooting ease inside the offset table.
    const float u = std::clamp(EaseValue(LoopTime(*this, position, loopIndex)), 0.0f, 1.0f);
    // With 5 offsets and u 0.5, x is 2.5, so the result lies halfway between offsets 1 and 2. The
    // first stretch starts from zero.
    const float x = u * static_cast<float>(m_offsets.size());
    // At u 1, x equals the table size, one past the last index.
    const std::size_t k = std::min(static_cast<std::size_t>(x), m_offsets.size() - 1);
    const float f = std::min(1.0f, x - static_cast<float>(k));
    const Vector3 from = k == 0 ? Vector3(0) : m_offsets[k - 1];
    const Vector3 offset = u >= 1 ? Vector3(0) : from + (m_offsets[k] - from) * f;
    t->set_localRotation(m_start * Math::Euler(offset));
}

}  // namespace platform
