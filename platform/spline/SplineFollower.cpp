/*
 * Advances an object along a spline and reports what it passes. Update or FixedUpdate calls Move,
 * which finds the new percent through Travel, places the object with Apply, then raises the node
 * event and last the end event. m_percent is a percent of the whole spline, while SetPercent,
 * GetPercent and EvaluatePosition speak in percents of the clip range and convert at the boundary.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/spline/Node.h"
#include "platform/spline/SplineComputer.h"

namespace platform {

Vector2 OffsetModifier::Evaluate(double percent) const {
    Vector2 sum{0};
    // Both ends are inclusive and overlapping keys add up, so two keys meeting at 0.5 both count
    // there.
    for (const OffsetKey& k : keys)
        if (percent >= k.start && percent <= k.end) sum += k.offset * k.blend;
    return sum;
}

void SplineFollower::Fields(FieldVisitor& v) {
    v("spline", m_spline);
    v("follow", follow);
    v("followSpeed", followSpeed);
    std::int32_t dir = static_cast<std::int32_t>(direction);
    v("direction", dir);
    direction = dir < 0 ? Spline::Direction::Backward : Spline::Direction::Forward;
    std::int32_t method = static_cast<std::int32_t>(updateMethod);
    v("updateMethod", method);
    // Any number other than 1 becomes Update, so loaded data cannot produce an invalid enum value.
    updateMethod = method == 1 ? UpdateMethod::FixedUpdate : UpdateMethod::Update;
    v("clipFrom", m_clipFrom);
    v("clipTo", m_clipTo);
    v("startPosition", startPosition);
    v("applyPosition", applyPosition);
    v("applyRotation", applyRotation);
    v("offsetModifier", offsetModifier);
}

void SplineFollower::Awake() {
    // Loaded clip bounds are raw; they must be put in range and in order before SetPercent
    // converts with them.
    SetClipRange(m_clipFrom, m_clipTo);
    SetPercent(startPosition);
}

void SplineFollower::set_spline(SplineComputer* s) {
    m_spline = s;
    Apply();
}

void SplineFollower::SetClipRange(double from, double to) {
    m_clipFrom = std::clamp(from, 0.0, 1.0);
    // An end below the start is raised to it: (0.6, 0.2) becomes an empty range at 0.6, for which
    // ClipPercent returns 0.
    m_clipTo = std::clamp(to, m_clipFrom, 1.0);
}

double SplineFollower::ClipPercent(double percent) const {
    const double span = m_clipTo - m_clipFrom;
    // With a clip range of 0.2 to 0.8, spline percent 0.35 becomes 0.25, and UnclipPercent turns
    // it back.
    return span > 0 ? std::clamp((percent - m_clipFrom) / span, 0.0, 1.0) : 0.0;
}

double SplineFollower::UnclipPercent(double percent) const {
    return m_clipFrom + std::clamp(percent, 0.0, 1.0) * (m_clipTo - m_clipFrom);
}

void SplineFollower::SetPercent(double clippedPercent) {
    m_percent = UnclipPercent(clippedPercent);
    m_stepRemainder = 0;
    // Being placed on the end counts as already reported, so the next step does not raise the end
    // event.
    m_endSent = direction == Spline::Direction::Forward ? m_percent >= m_clipTo : m_percent <= m_clipFrom;
    Apply();
}

double SplineFollower::Travel(double start, float distance, Spline::Direction dir) const {
    const SplineComputer* s = spline();
    if (!s) return start;
    return std::clamp(s->Travel(start, distance, dir), m_clipFrom, m_clipTo);
}

Vector3 SplineFollower::EvaluatePosition(double clippedPercent) const {
    const SplineComputer* s = spline();
    return s ? s->EvaluatePosition(UnclipPercent(clippedPercent)) : transform()->position();
}

void SplineFollower::Rebuild() {
    if (SplineComputer* s = spline()) s->Rebuild(true);
    Apply();
}

void SplineFollower::Apply() {
    const SplineComputer* s = spline();
    if (!s) return;
    m_result = s->Evaluate(m_percent);
    Quaternion rotation = m_result.rotation();
    if (direction == Spline::Direction::Backward)
        rotation = Math::LookRotation(-m_result.forward, m_result.up);
    Transform* t = transform();
    if (applyPosition) {
        const Vector2 offset = offsetModifier.Evaluate(m_percent);
        // The offset uses the unreversed frame, so it stays on the same side of the path when the
        // follower travels backward.
        const Quaternion frame = m_result.rotation();
        t->set_position(m_result.position + frame * Vector3(offset.x, offset.y, 0));
    }
    if (applyRotation) t->set_rotation(rotation);
}

void SplineFollower::Move(float distance) {
    SplineComputer* s = spline();
    if (!s) return;
    const double from = m_percent;
    const double to = Travel(from, distance, direction);
    const bool clipped = direction == Spline::Direction::Forward ? to >= m_clipTo : to <= m_clipFrom;
    // Set before the node event so that listeners can read it: a step of 5 with 2 left in the
    // range leaves 3. The max absorbs rounding below zero.
    m_stepRemainder = clipped ? std::max(0.0f, distance - s->CalculateLength(from, to)) : 0.0f;
    m_percent = to;
    Apply();

    s->NodesPassed(from, to, m_passedScratch);
    if (!m_passedScratch.empty()) {
        m_passed.clear();
        for (const auto& [point, node] : m_passedScratch) m_passed.push_back({Ref<Node>(node), point});
        // A copy: a listener may move on to another spline and pass nodes there.
        const std::vector<NodeConnection> passed = m_passed;
        onNode.Invoke(passed);
    }
    // Listeners may have moved the follower: the end is judged where it stands now.
    const bool atEnd =
        direction == Spline::Direction::Forward ? m_percent >= m_clipTo : m_percent <= m_clipFrom;
    if (!atEnd) {
        m_endSent = false;
    } else if (!m_endSent && spline()) {
        // Set before the call, so a listener that uses SetPercent or Move leaves its own value in
        // place.
        m_endSent = true;
        onEndReached.Invoke(m_percent);
    }
}

void SplineFollower::Update() {
    if (follow && updateMethod == UpdateMethod::Update) Move(followSpeed * Time::deltaTime());
}

void SplineFollower::FixedUpdate() {
    if (follow && updateMethod == UpdateMethod::FixedUpdate) Move(followSpeed * Time::deltaTime());
}

}  // namespace platform
