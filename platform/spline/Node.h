#pragma once
// A node: a scene object that joins spline points, one connection per
// (spline, point). Connecting moves the point (and its handles) onto the
// node's position; followers passing the point report the node.
// Connections may come from engine data; they join their splines when the
// node is created. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class SplineComputer;

class Node : public Behaviour {
public:
    struct Connection {
        Ref<SplineComputer> spline;
        std::int32_t pointIndex = 0;
        void Fields(FieldVisitor& v) {
            v("spline", spline);
            v("pointIndex", pointIndex);
        }
    };

    void Fields(FieldVisitor& v) override { v("connections", m_connections); }
    void Awake() override;
    void OnDestroy() override;

    // Joins a point; a point already joined to another node leaves that node first.
    void AddConnection(SplineComputer* spline, int pointIndex);
    void RemoveConnection(SplineComputer* spline, int pointIndex);
    bool HasConnection(const SplineComputer* spline, int pointIndex) const;
    // In the order they were made.
    const std::vector<Connection>& GetConnections() const { return m_connections; }
    // Moves every joined point onto the node again (after the node moved).
    void UpdateConnectedComputers();

private:
    void MovePoint(SplineComputer* spline, int pointIndex);
    std::vector<Connection> m_connections;
};

}  // namespace platform
