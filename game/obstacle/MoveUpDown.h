#pragma once
// Moves an object up and down (local y) between two end values, forever, from start.
// Main thread only.

#include "game/obstacle/PingPongMove.h"

namespace ObstacleBehaviourSystem {

class MoveUpDown : public PingPongMove {
public:
    platform::Ref<platform::Transform> objectToMove;

    MoveUpDown() : PingPongMove(Axis::Y) {}
    void Fields(platform::FieldVisitor& v) override { VisitFields(v, "objectToMove"); }
    // Logs a missing moved object.
    void Awake() override { CheckMovedObject("MoveUpDown", "objectToMove"); }

protected:
    platform::Ref<platform::Transform>& MovedObject() override { return objectToMove; }
};

}  // namespace ObstacleBehaviourSystem
