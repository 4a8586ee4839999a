#pragma once
// Carries the player from one road module to the next at each joint (the
// junction rule): a follower arriving on a node's first connection goes on
// along its last one, one arriving on any other connection goes on along the
// first, and the distance already travelled past the node is carried over.
// At a joint at the end of a spline the part of the step cut off there is
// carried over as well. The same node is never handled twice in a row.
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/spline/Node.h"
#include "platform/spline/SplineComputer.h"  // before the follower, which holds a reference to it
#include "platform/spline/SplineFollower.h"

namespace PlayerSystem {

class PathFollower : public platform::Behaviour {
public:
    // Taken from its own object when not set.
    platform::Ref<platform::SplineFollower> splineFollower;
    // The node handled last.
    platform::Ref<platform::Node> lastJunctionNode;

    void Fields(platform::FieldVisitor& v) override { v("splineFollower", splineFollower); }
    void Awake() override;
    void OnDestroy() override;

    // Moves or stops the player along its path.
    void SetEnableMove(bool flag);
    // The first offset key back to (0, 0).
    void ResetOffset();
    // The follower's first offset key; a follower without one gets one
    // covering the whole path. nullptr without a follower.
    platform::OffsetKey* FirstOffsetKey();

    // The junction rule for the nodes passed in one step (handled: the first).
    void OnNodePassed(const std::vector<platform::NodeConnection>& passed);

private:
    void Switch(const platform::Node::Connection& from, const platform::Node::Connection& to);
    std::uint64_t m_nodeListener = 0;
    bool m_subscribed = false;
};

}  // namespace PlayerSystem
