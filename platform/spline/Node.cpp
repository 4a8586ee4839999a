/*
 * Keeps the two sides of a link in step: the node's own connection list and the entry the spline
 * holds for the point. AddConnection and RemoveConnection update both, while Awake restores only
 * the spline side from the stored list and moves no point. Splines whose reference no longer locks
 * are skipped.
 */
#include "platform/spline/Node.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/spline/SplineComputer.h"

namespace platform {

void Node::Awake() {
    for (const Connection& c : m_connections)
        if (SplineComputer* s = c.spline.Lock()) s->SetNode(c.pointIndex, this);
}

void Node::OnDestroy() {
    // A point that another node has since taken is left alone; only entries still naming this node
    // are cleared.
    for (const Connection& c : m_connections)
        if (SplineComputer* s = c.spline.Lock(); s && s->GetNode(c.pointIndex) == this)
            s->SetNode(c.pointIndex, nullptr);
    m_connections.clear();
}

bool Node::HasConnection(const SplineComputer* spline, int pointIndex) const {
    return std::any_of(m_connections.begin(), m_connections.end(), [&](const Connection& c) {
        return c.spline.Lock() == spline && c.pointIndex == pointIndex;
    });
}

void Node::AddConnection(SplineComputer* spline, int pointIndex) {
    if (!spline || pointIndex < 0 || pointIndex >= spline->pointCount()) return;
    // The former owner must drop its entry too, or its UpdateConnectedComputers would keep pulling
    // the point back to itself.
    if (Node* previous = spline->GetNode(pointIndex); previous && previous != this)
        previous->RemoveConnection(spline, pointIndex);
    if (!HasConnection(spline, pointIndex))
        m_connections.push_back({Ref<SplineComputer>(spline), pointIndex});
    spline->SetNode(pointIndex, this);
    MovePoint(spline, pointIndex);
}

void Node::RemoveConnection(SplineComputer* spline, int pointIndex) {
    // Connections whose spline is gone are swept out in the same pass.
    std::erase_if(m_connections, [&](const Connection& c) {
        SplineComputer* s = c.spline.Lock();
        return (s == spline && c.pointIndex == pointIndex) || !s;
    });
    if (spline && spline->GetNode(pointIndex) == this) spline->SetNode(pointIndex, nullptr);
}

void Node::UpdateConnectedComputers() {
    for (const Connection& c : m_connections)
        if (SplineComputer* s = c.spline.Lock()) MovePoint(s, c.pointIndex);
}

void Node::MovePoint(SplineComputer* spline, int pointIndex) {
    spline->SetPointPosition(pointIndex, transform()->position(), Spline::Space::World);
}

}  // namespace platform
