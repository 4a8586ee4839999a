#pragma once
// Moves an object between two end values along one local axis, forever, from
// start: the shared motion of the sideways and the up-and-down obstacles,
// which differ only in the axis and in the name of their object field.
// Main thread only.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace ObstacleBehaviourSystem {

class PingPongMove : public platform::Behaviour {
public:
    std::array<float, 2> endValues{0, 0};
    float moveDuration = 0;

    void Start() override;

protected:
    enum class Axis { X, Y };
    explicit PingPongMove(Axis axis) : m_axis(axis) {}
    // Visits the moved object under `objectField`, then the end values and the duration.
    void VisitFields(platform::FieldVisitor& v, const char* objectField);
    // Logs the moved object when it is missing, naming the type and the field.
    void CheckMovedObject(const char* typeName, const char* objectField);
    // The concrete type's editor field holding the moved object.
    virtual platform::Ref<platform::Transform>& MovedObject() = 0;

private:
    void MoveTo(std::int32_t k);

    Axis m_axis;
};

}  // namespace ObstacleBehaviourSystem
