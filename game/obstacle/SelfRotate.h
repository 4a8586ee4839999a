#pragma once
// Turns its own object forever: swingVector full turns per axis every
// secondPerSwing, each loop adding the same turn. Main thread only.

#include "platform/core/Behaviour.h"

namespace ObstacleBehaviourSystem {

class SelfRotate : public platform::Behaviour {
public:
    platform::Vector3 swingVector{0};
    float secondPerSwing = 0;

    void Fields(platform::FieldVisitor& v) override {
        v("swingVector", swingVector);
        v("secondPerSwing", secondPerSwing);
    }
    void Start() override;
};

}  // namespace ObstacleBehaviourSystem
