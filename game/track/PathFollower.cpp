/*
 * Listens to the spline follower's onNode event from Awake to OnDestroy and, when a passed node
 * joins several splines, puts the follower on another of them. OnNodePassed picks the connection
 * to leave and the one to enter, and Switch makes the move. lastJunctionNode keeps a repeated
 * report of the same node from switching the follower back.
 */
#include "game/track/PathFollower.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/spline/SplineComputer.h"

namespace PlayerSystem {

void PathFollower::Awake() {
    if (!splineFollower.IsAlive()) splineFollower = GetComponent<platform::SplineFollower>();
    platform::SplineFollower* follower = splineFollower.Lock();
    if (!follower) {
        platform::Log::Error("PathFollower on \"" + gameObject()->name() + "\" has no spline follower");
        return;
    }
    m_nodeListener = follower->onNode.AddListener(
        [this](const std::vector<platform::NodeConnection>& passed) { OnNodePassed(passed); });
    m_subscribed = true;
}

// The listener captures this, so it has to come off before the object goes. m_subscribed stays
// false when Awake found no follower, and then there is nothing to remove.
void PathFollower::OnDestroy() {
    if (!m_subscribed) return;
    if (platform::SplineFollower* follower = splineFollower.Lock())
        follower->onNode.RemoveListener(m_nodeListener);
    m_subscribed = false;
}

void PathFollower::SetEnableMove(bool flag) {
    if (platform::SplineFollower* follower = splineFollower.Lock()) follower->follow = flag;
}

// The pointer leads into the follower's own key list, so a write through it shifts the follower
// directly.
platform::OffsetKey* PathFollower::FirstOffsetKey() {
    platform::SplineFollower* follower = splineFollower.Lock();
    if (!follower) return nullptr;
    auto& keys = follower->offsetModifier.keys;
    if (keys.empty()) keys.emplace_back();
    return &keys.front();
}

void PathFollower::ResetOffset() {
    if (platform::OffsetKey* key = FirstOffsetKey()) key->offset = platform::Vector2(0, 0);
}

void PathFollower::OnNodePassed(const std::vector<platform::NodeConnection>& passed) {
    if (passed.empty()) {
        platform::Log::Warning("PathFollower: a node-passed report without nodes is ignored");
        return;
    }
    platform::Node* node = passed[0].node.Lock();
    platform::SplineFollower* follower = splineFollower.Lock();
    if (!node || !follower) return;
    if (node == lastJunctionNode.Lock()) return;
    // Recorded before the connections are counted, so a node with a single connection also
    // replaces the last junction.
    lastJunctionNode = node;
    const auto& connections = node->GetConnections();
    if (connections.size() <= 1) return;
    const platform::SplineComputer* current = follower->spline();
    std::size_t found = connections.size();
    for (std::size_t i = 0; i < connections.size(); ++i)
        if (connections[i].spline.Lock() == current && connections[i].pointIndex == passed[0].point) {
            found = i;
            break;
        }
    // With three connections, arriving on index 1 or 2 leads to 0, and arriving on 0 leads to 2.
    // No match is treated like index 0.
    if (found != connections.size() && found > 0)
        Switch(connections[found], connections[0]);
    else
        Switch(connections[0], connections.back());
}

void PathFollower::Switch(const platform::Node::Connection& from, const platform::Node::Connection& to) {
    platform::SplineFollower* follower = splineFollower.Lock();
    platform::SplineComputer* fromSpline = from.spline.Lock();
    platform::SplineComputer* toSpline = to.spline.Lock();
    if (!follower || !fromSpline || !toSpline) return;
    // How far the follower has gone past the node; at the end of a spline,
    // what the step could not travel on it.
    const float d = fromSpline->CalculateLength(fromSpline->GetPointPercent(from.pointIndex),
                                                follower->UnclipPercent(follower->GetPercent())) +
                    follower->stepRemainder();
    // From here on percents refer to the new spline, which is why d is measured first. With the
    // follower 0.2 past the node and 0.3 of the step cut off, d is 0.5 and the follower lands 0.5
    // past the node on toSpline.
    follower->set_spline(toSpline);
    follower->Rebuild();
    const double p = follower->ClipPercent(toSpline->GetPointPercent(to.pointIndex));
    follower->SetPercent(follower->ClipPercent(follower->Travel(follower->UnclipPercent(p), d)));
}

}  // namespace PlayerSystem
