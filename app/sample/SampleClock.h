#pragma once
// A sample component that reads the local date and time (DateClock): it logs
// them at its start and at the application's quit, so a run shows where its
// clock stood (on the virtual clock: the start date plus the virtual time).

#include "platform/core/Behaviour.h"

namespace player {

class SampleClock : public platform::Behaviour {
public:
    void Start() override;
    void OnApplicationQuit() override;
};

}  // namespace player
