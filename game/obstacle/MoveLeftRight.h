#pragma once
// Moves an object sideways (local x) between two end values, forever, from start.
// Main thread only.

#include "game/obstacle/PingPongMove.h"

namespace ObstacleBehaviourSystem {

class MoveLeftRight : public PingPongMove {
public:
    platform::Ref<platform::Transform> moveObject;

    MoveLeftRight() : PingPongMove(Axis::X) {}
    void Fields(platform::FieldVisitor& v) override { VisitFields(v, "moveObject"); }
    // Logs a missing moved object.
    void Awake() override { CheckMovedObject("MoveLeftRight", "moveObject"); }

protected:
    platform::Ref<platform::Transform>& MovedObject() override { return moveObject; }
};

}  // namespace ObstacleBehaviourSystem
