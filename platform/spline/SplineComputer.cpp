/*
 * Evaluates a chain of cubic Bezier segments and measures it by arc length. Edits to the points
 * only set m_dirty; Evaluate, CalculateLength and Travel first call EnsureCache, which refreshes
 * the world-space points and the cumulative length table. PositionAt, DerivativeAt, SegmentLength
 * and DistanceAt read that cache unchecked, so it must be current when they run. Percents are
 * shared evenly among segments whatever their length, which is why Travel needs the table to turn
 * a distance into a percent. The node list is separate and never makes the cache stale.
 */
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/spline/Node.h"

namespace platform {

namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1]: exact for
// polynomials up to degree nine, so a few steps per segment measure a cubic's
// length to far better than a part in a thousand.
constexpr double kGaussX[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                               0.9061798459386640};
// Each weight belongs to the kGaussX entry at the same index. Together they sum to 2, the width of
// [-1, 1], so SegmentLength scales by half the interval.
constexpr double kGaussW[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                               0.2369268850561891};

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vector3 BezierDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                         float t) {
    const float u = 1 - t;
    return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

}  // namespace

void SplineComputer::Fields(FieldVisitor& v) {
    v("space", space);
    v("sampleRate", sampleRate);
    v("points", m_points);
    // The visitor may write the points directly, without going through SetPoint, so each visit
    // marks the cache stale.
    m_dirty = true;
}

SplinePoint SplineComputer::GetPoint(int index, Spline::Space in) const {
    if (index < 0 || index >= pointCount()) return {};
    SplinePoint p = m_points[static_cast<std::size_t>(index)];
    if (in == Spline::Space::World && space == Spline::Space::Local) {
        const Transform* t = transform();
        p.position = t->TransformPoint(p.position);
        // Handles are stored as positions, not as offsets from their point, so they take the full
        // point transform; the normal is a direction and must not pick up the translation.
        p.tangent = t->TransformPoint(p.tangent);
        p.tangent2 = t->TransformPoint(p.tangent2);
        p.normal = t->TransformDirection(p.normal);
    }
    return p;
}

Vector3 SplineComputer::GetPointPosition(int index, Spline::Space in) const {
    return GetPoint(index, in).position;
}
Vector3 SplineComputer::GetPointNormal(int index, Spline::Space in) const {
    return GetPoint(index, in).normal;
}

void SplineComputer::SetPoint(int index, const SplinePoint& point, Spline::Space in) {
    if (index < 0) return;
    // Writing index 5 into a list of 2 points leaves default points at 2, 3 and 4.
    if (index >= pointCount()) m_points.resize(static_cast<std::size_t>(index) + 1);
    SplinePoint p = point;
    if (in == Spline::Space::World && space == Spline::Space::Local) {
        const Transform* t = transform();
        p.position = t->InverseTransformPoint(p.position);
        p.tangent = t->InverseTransformPoint(p.tangent);
        p.tangent2 = t->InverseTransformPoint(p.tangent2);
        p.normal = t->InverseTransformDirection(p.normal);
    }
    m_points[static_cast<std::size_t>(index)] = p;
    m_dirty = true;
}

void SplineComputer::SetPointPosition(int index, const Vector3& position, Spline::Space in) {
    SplinePoint p = GetPoint(index, in);
    const Vector3 delta = position - p.position;
    p.position += delta;
    // Shifting both handles by the same delta keeps the curve's direction and bend at the point;
    // only its place changes.
    p.tangent += delta;
    p.tangent2 += delta;
    SetPoint(index, p, in);
}

void SplineComputer::SetPoints(const std::vector<SplinePoint>& points, Spline::Space in) {
    m_points.clear();
    for (std::size_t i = 0; i < points.size(); ++i) SetPoint(static_cast<int>(i), points[i], in);
    // Needed for an empty input, where the loop never reaches SetPoint and the cleared list would
    // otherwise leave the old cache in use.
    m_dirty = true;
}

double SplineComputer::GetPointPercent(int index) const {
    if (pointCount() < 2) return 0;
    return std::clamp(static_cast<double>(index) / (pointCount() - 1), 0.0, 1.0);
}

void SplineComputer::Rebuild(bool immediate) {
    m_dirty = true;
    if (immediate) EnsureCache();
}

void SplineComputer::EnsureCache() const {
    const Matrix4x4 m = space == Spline::Space::Local ? transform()->localToWorldMatrix() : Matrix4x4(1);
    // Comparing matrices catches an object that moved, turned or was scaled, since that sets no
    // flag here. World-space points use the identity, so moving their object costs no rebuild.
    if (!m_dirty && m == m_cachedMatrix) return;
    m_cachedMatrix = m;
    m_dirty = false;
    const Quaternion rot = space == Spline::Space::Local ? transform()->rotation() : Quaternion(1, 0, 0, 0);
    m_world.resize(m_points.size());
    auto point = [&m](const Vector3& p) { return Vector3(m * Vector4(p, 1)); };
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const SplinePoint& s = m_points[i];
        m_world[i] = {point(s.position), point(s.tangent), point(s.tangent2), rot * s.normal};
    }
    // The step count is stored with the table because sampleRate is public and can change at any
    // time; indexing must use the count the table was built with. At least one step avoids a
    // division by zero.
    m_steps = std::max(1, sampleRate);
    const int segments = std::max(0, pointCount() - 1);
    // Three points at 10 steps give 2 * 10 + 1 = 21 entries, the last being the total length. With
    // fewer than two points a single 0 remains.
    m_cumulative.assign(static_cast<std::size_t>(segments * m_steps) + 1, 0.0);
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < m_steps; ++k) {
            const std::size_t i = static_cast<std::size_t>(s * m_steps + k);
            m_cumulative[i + 1] = m_cumulative[i] + SegmentLength(s, static_cast<float>(k) / m_steps,
                                                                  static_cast<float>(k + 1) / m_steps);
        }
}

Vector3 SplineComputer::PositionAt(int s, float t) const {
    const SplinePoint& a = m_world[static_cast<std::size_t>(s)];
    const SplinePoint& b = m_world[static_cast<std::size_t>(s) + 1];
    return Bezier(a.position, a.tangent2, b.tangent, b.position, t);
}

Vector3 SplineComputer::DerivativeAt(int s, float t) const {
    const SplinePoint& a = m_world[static_cast<std::size_t>(s)];
    const SplinePoint& b = m_world[static_cast<std::size_t>(s) + 1];
    return BezierDerivative(a.position, a.tangent2, b.tangent, b.position, t);
}

float SplineComputer::SegmentLength(int s, float t0, float t1) const {
    // Maps the nodes from [-1, 1] onto [t0, t1]: for 0.2 to 0.4, mid is 0.3 and half is 0.1. The
    // length is the integral of the derivative's magnitude.
    const double half = 0.5 * (t1 - t0), mid = 0.5 * (t1 + t0);
    double sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += kGaussW[i] * glm::length(DerivativeAt(s, static_cast<float>(mid + half * kGaussX[i])));
    return static_cast<float>(sum * half);
}

void SplineComputer::Locate(double percent, int& segment, float& t) const {
    const int segments = pointCount() - 1;
    const double x = std::clamp(percent, 0.0, 1.0) * segments;
    // With 4 points, 0.5 gives x = 1.5, so segment 1 at t = 0.5. At percent 1, x is 3 and the cap
    // yields segment 2 at t = 1 instead of a segment past the end. At least two points are
    // required, which callers check first.
    segment = std::min(static_cast<int>(x), segments - 1);
    t = static_cast<float>(x - segment);
}

double SplineComputer::DistanceAt(double percent) const {
    if (pointCount() < 2) return 0;
    int s;
    float t;
    Locate(percent, s, t);
    // The table supplies the distance up to step k and only the rest is integrated. At t = 1 the
    // cap keeps k on the last step, which is then measured in full.
    const int k = std::min(static_cast<int>(t * m_steps), m_steps - 1);
    const float t0 = static_cast<float>(k) / m_steps;
    return m_cumulative[static_cast<std::size_t>(s * m_steps + k)] + SegmentLength(s, t0, t);
}

SplineSample SplineComputer::Evaluate(double percent) const {
    SplineSample out;
    out.percent = std::clamp(percent, 0.0, 1.0);
    EnsureCache();
    if (m_world.empty()) {
        out.position = transform()->position();
        return out;
    }
    if (m_world.size() == 1) {
        out.position = m_world[0].position;
        if (glm::length(m_world[0].normal) > 1e-6f) out.up = glm::normalize(m_world[0].normal);
        return out;
    }
    int s;
    float t;
    Locate(out.percent, s, t);
    const SplinePoint& a = m_world[static_cast<std::size_t>(s)];
    const SplinePoint& b = m_world[static_cast<std::size_t>(s) + 1];
    out.position = PositionAt(s, t);
    Vector3 d = DerivativeAt(s, t);
    // Handles that sit on their points give no direction at the ends: use the chord.
    if (glm::length(d) < 1e-6f) d = b.position - a.position;
    // If the points coincide as well, there is no direction to normalize and the sample keeps its
    // default forward.
    if (glm::length(d) > 1e-9f) out.forward = glm::normalize(d);
    Vector3 up = a.normal * (1 - t) + b.normal * t;
    // Removing the part along forward makes up perpendicular to the path, which the blended
    // normals alone do not ensure.
    up -= out.forward * glm::dot(up, out.forward);
    if (glm::length(up) < 1e-6f) {
        // Reached when the blended normal vanishes or runs along the path. World up serves unless
        // the path is nearly vertical, where it would vanish in the same projection, so Z takes
        // over.
        up = std::abs(out.forward.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
        up -= out.forward * glm::dot(up, out.forward);
    }
    out.up = glm::normalize(up);
    return out;
}

Vector3 SplineComputer::EvaluatePosition(double percent) const {
    return Evaluate(percent).position;
}

float SplineComputer::CalculateLength(double from, double to) const {
    EnsureCache();
    return static_cast<float>(std::abs(DistanceAt(to) - DistanceAt(from)));
}

double SplineComputer::Travel(double start, float distance, Spline::Direction direction) const {
    EnsureCache();
    start = std::clamp(start, 0.0, 1.0);
    if (pointCount() < 2) return start;
    const double total = m_cumulative.back();
    const double target =
        DistanceAt(start) + (direction == Spline::Direction::Forward ? distance : -distance);
    if (target >= total) return 1;
    if (target <= 0) return 0;
    // Finds the first entry beyond the target; the one before it starts the step that contains it.
    // For a table of 0, 2, 5, 9 and target 6, i is 2 and rest is 1.
    const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), target);
    const int i = std::clamp(static_cast<int>(it - m_cumulative.begin()) - 1, 0,
                             static_cast<int>(m_cumulative.size()) - 2);
    const int s = i / m_steps, k = i % m_steps;
    const float t0 = static_cast<float>(k) / m_steps, t1 = static_cast<float>(k + 1) / m_steps;
    const double rest = target - m_cumulative[static_cast<std::size_t>(i)];
    const double stepLength =
        m_cumulative[static_cast<std::size_t>(i) + 1] - m_cumulative[static_cast<std::size_t>(i)];
    // Newton on the arc length inside one step, kept inside a shrinking bracket.
    float lo = t0, hi = t1;
    // The first guess assumes constant speed within the step: rest 1 of a step length 4 starts a
    // quarter of the way in.
    float t = stepLength > 0 ? t0 + static_cast<float>((t1 - t0) * rest / stepLength) : t0;
    for (int iteration = 0; iteration < 12; ++iteration) {
        const double f = SegmentLength(s, t0, t) - rest;
        // The tolerance grows with the path's length above 1, so long paths do not chase
        // differences below float precision.
        if (std::abs(f) < 1e-7 * std::max(1.0, total)) break;
        if (f > 0)
            hi = t;
        else
            lo = t;
        // Speed is the derivative of arc length with respect to t, hence the Newton step f /
        // speed. Where it is zero, the bracket is halved instead.
        const float speed = glm::length(DerivativeAt(s, t));
        float next = speed > 0 ? t - static_cast<float>(f / speed) : 0.5f * (lo + hi);
        // Written as a negation so that a NaN also fails the test and falls back to bisection, as
        // does a step that leaves the bracket.
        if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
        t = next;
    }
    // Inverse of Locate: segment 1 at t = 0.5 with 4 points gives 1.5 / 3 = 0.5.
    return std::clamp((s + static_cast<double>(t)) / (pointCount() - 1), 0.0, 1.0);
}

Node* SplineComputer::GetNode(int pointIndex) const {
    for (const auto& [index, node] : m_nodes)
        if (index == pointIndex) return node.Lock();
    return nullptr;
}

void SplineComputer::SetNode(int pointIndex, Node* node) {
    // Inserting at the lower bound keeps the list sorted with one entry per point, and NodesPassed
    // relies on that for travel order. A null node removes the entry.
    auto it = std::lower_bound(m_nodes.begin(), m_nodes.end(), pointIndex,
                               [](const auto& entry, int index) { return entry.first < index; });
    const bool present = it != m_nodes.end() && it->first == pointIndex;
    if (!node) {
        if (present) m_nodes.erase(it);
    } else if (present) {
        it->second = node;
    } else {
        m_nodes.insert(it, {pointIndex, Ref<Node>(node)});
    }
}

void SplineComputer::NodesPassed(double from, double to, std::vector<std::pair<int, Node*>>& out) const {
    out.clear();
    if (from == to || m_nodes.empty()) return;
    auto consider = [&](const std::pair<int, Ref<Node>>& entry) {
        const double p = GetPointPercent(entry.first);
        // Leaving out the start and including the end reports a node once over consecutive steps:
        // one at 0.25 is passed by 0.2 to 0.25, but not again by 0.25 to 0.3.
        const bool passed = from < to ? (p > from && p <= to) : (p < from && p >= to);
        if (!passed) return;
        if (Node* n = entry.second.Lock()) out.emplace_back(entry.first, n);
    };
    if (from < to)
        for (const auto& entry : m_nodes) consider(entry);
    else
        for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) consider(*it);
}

}  // namespace platform
