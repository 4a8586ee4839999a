#pragma once
// A sample component that draws from the engine's random source: at its start
// it moves its object to a random point within `radius` of where it stands,
// so that runs with different seeds end in different states.

#include "platform/core/Behaviour.h"

namespace player {

class SampleScatter : public platform::Behaviour {
public:
    float radius = 1.0f;
    void Fields(platform::FieldVisitor& v) override { v("radius", radius); }
    void Start() override;
};

}  // namespace player
