#pragma once
// A spline path: cubic Bezier segments between consecutive control points
// (position, the outgoing handle `tangent2` of one point, the incoming handle
// `tangent` of the next, the next position). Points are kept in the space the
// data chose (`space`: local to the object, or world) and evaluated in world
// space. A percent runs from 0 at the first point to 1 at the last, each
// segment taking an equal share; lengths and travel by distance use a length
// table rebuilt whenever the points or the object's transform change.
// Main thread only; evaluation does not allocate.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/spline/SplinePoint.h"

namespace platform {

class Node;

class SplineComputer : public Behaviour {
public:
    Spline::Space space = Spline::Space::Local;
    // Length-table steps per segment; more is finer (each step is integrated exactly enough).
    std::int32_t sampleRate = 10;

    void Fields(FieldVisitor& v) override;

    int pointCount() const { return static_cast<int>(m_points.size()); }
    // A point in the space asked for; a point outside the range gives a default point.
    SplinePoint GetPoint(int index, Spline::Space in = Spline::Space::World) const;
    Vector3 GetPointPosition(int index, Spline::Space in = Spline::Space::World) const;
    Vector3 GetPointNormal(int index, Spline::Space in = Spline::Space::World) const;
    // Writes a point given in the space `in`; a point past the end grows the list.
    void SetPoint(int index, const SplinePoint& point, Spline::Space in = Spline::Space::World);
    void SetPointPosition(int index, const Vector3& position, Spline::Space in = Spline::Space::World);
    void SetPoints(const std::vector<SplinePoint>& points, Spline::Space in = Spline::Space::World);
    // The percent of a control point: index / (count - 1).
    double GetPointPercent(int index) const;

    SplineSample Evaluate(double percent) const;
    Vector3 EvaluatePosition(double percent) const;
    // World length of the path between two percents (either order).
    float CalculateLength(double from = 0, double to = 1) const;
    // The percent reached by travelling `distance` along the path from `start`,
    // stopping at the ends.
    double Travel(double start, float distance,
                  Spline::Direction direction = Spline::Direction::Forward) const;
    // Recomputes the length table now (it is also recomputed on first use after a change).
    void Rebuild(bool immediate = true);

    // Nodes joined to points (kept by the nodes themselves).
    Node* GetNode(int pointIndex) const;
    // Points with a node whose percent lies in (from, to] travelling forward,
    // or [to, from) travelling backward, in travel order.
    void NodesPassed(double from, double to, std::vector<std::pair<int, Node*>>& out) const;

private:
    friend class Node;
    void SetNode(int pointIndex, Node* node);
    void EnsureCache() const;
    Vector3 PositionAt(int segment, float t) const;
    Vector3 DerivativeAt(int segment, float t) const;
    float SegmentLength(int segment, float t0, float t1) const;
    // Distance from the start to the percent.
    double DistanceAt(double percent) const;
    void Locate(double percent, int& segment, float& t) const;

    std::vector<SplinePoint> m_points;               // in `space`
    std::vector<std::pair<int, Ref<Node>>> m_nodes;  // sorted by point index

    // World-space control points and the cumulative length table.
    mutable bool m_dirty = true;
    mutable Matrix4x4 m_cachedMatrix{1};
    mutable std::vector<SplinePoint> m_world;
    mutable std::vector<double> m_cumulative;  // distance at the start of each step, one past the end
    mutable int m_steps = 1;
};

}  // namespace platform
