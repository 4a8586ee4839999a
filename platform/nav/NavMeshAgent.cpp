/*
 * Keeps an agent's settings and path flags and hands the navigation work to the NavWorld it joins
 * when enabled. The world fills in m_world and m_index, so the calls here test for a null world
 * first. A held destination and arrival are separate flags, because an agent that halts near its
 * destination still keeps it.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"

namespace platform {

NavMeshAgent::~NavMeshAgent() {
    // The world holds a raw pointer to the agent, which must not outlast it when OnDisable has not
    // run.
    if (m_world) m_world->RemoveAgent(this);
}

void NavMeshAgent::Fields(FieldVisitor& v) {
    v("speed", speed);
    v("angularSpeed", angularSpeed);
    v("acceleration", acceleration);
    v("stoppingDistance", stoppingDistance);
    v("radius", radius);
    v("height", height);
    v("updatePosition", updatePosition);
    v("updateRotation", updateRotation);
}

void NavMeshAgent::OnEnable() {
    NavWorld::Current().AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (m_world) m_world->RemoveAgent(this);
    m_hasPath = false;
    m_arrived = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!m_world || m_index < 0) {
        Log::Error(
            "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
            this);
        return false;
    }
    if (!m_world->SetDestination(*this, target)) return false;
    m_hasPath = true;
    m_arrived = false;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    return m_world ? m_world->RemainingDistance(*this) : 0;
}

void NavMeshAgent::set_isStopped(bool stopped) {
    if (stopped == m_stopped) return;
    // Set before the calls below: NavWorld::SetDestination sends no move request while m_stopped
    // is true, so a resumed agent would stay put.
    m_stopped = stopped;
    if (!m_world) return;
    if (stopped)
        m_world->ResetMoveTarget(*this);
    else if (m_hasPath && !m_arrived)
        m_world->SetDestination(*this, m_destination);
}

void NavMeshAgent::ResetPath() {
    if (m_world) m_world->ResetMoveTarget(*this);
    m_hasPath = false;
    m_arrived = false;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!m_world) return false;
    m_hasPath = false;
    m_arrived = false;
    return m_world->Warp(*this, position);
}

Vector3 NavMeshAgent::velocity() const {
    return m_world ? m_world->Velocity(*this) : Vector3(0);
}

}  // namespace platform
