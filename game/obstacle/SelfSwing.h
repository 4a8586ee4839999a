#pragma once
// Swings its own object back and forth between swingVector x minAngle and
// swingVector x maxAngle, forever. Main thread only.

#include "platform/core/Behaviour.h"

namespace ObstacleBehaviourSystem {

class SelfSwing : public platform::Behaviour {
public:
    float minAngle = 0;
    float maxAngle = 0;
    platform::Vector3 swingVector{0};
    float secondPerSwing = 0;

    void Fields(platform::FieldVisitor& v) override {
        v("minAngle", minAngle);
        v("maxAngle", maxAngle);
        v("swingVector", swingVector);
        v("secondPerSwing", secondPerSwing);
    }
    void Start() override;
};

}  // namespace ObstacleBehaviourSystem
