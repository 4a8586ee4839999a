#pragma once
// An agent that walks the navigation mesh towards a destination, steering
// around obstacles and other agents (a crowd), and moves its object each
// frame. It stops within `stoppingDistance` of the destination. Agents move
// in the order they were enabled. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

class NavWorld;

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees a second
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool updatePosition = true;
    bool updateRotation = true;

    ~NavMeshAgent() override;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the destination (its nearest point on the mesh); false when the
    // agent or the point is off the mesh.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return m_destination; }
    bool hasPath() const { return m_hasPath; }
    bool pathPending() const { return false; }
    // Distance left along the path; 0 without a path.
    float remainingDistance() const;
    bool isStopped() const { return m_stopped; }
    void set_isStopped(bool stopped);
    // Stops moving and keeps the destination (isStopped = true).
    void Stop() { set_isStopped(true); }
    void Resume() { set_isStopped(false); }
    // Forgets the destination.
    void ResetPath();
    // Puts the agent at a point of the mesh at once, without a path.
    bool Warp(const Vector3& position);
    Vector3 velocity() const;
    bool isOnNavMesh() const { return m_index >= 0; }

private:
    friend class NavWorld;
    NavWorld* m_world = nullptr;
    int m_index = -1;  // its slot in the crowd, -1 when off the mesh
    Vector3 m_destination{0};
    bool m_hasPath = false;
    bool m_stopped = false;
    bool m_arrived = false;
};

}  // namespace platform
