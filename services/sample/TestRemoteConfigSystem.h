#pragma once
// A sample of the remote configuration: declares three keys at creation, logs
// one of them at start and again once the fetch has ended or 3 s of real time
// have passed. Main thread.

#include "platform/core/Behaviour.h"

namespace Morvane::RemoteConfigSystem {

class TestRemoteConfigSystem : public platform::Behaviour {
public:
    void Awake() override;
    void Start() override;

private:
    platform::Routine WaitFetchTimeline();
};

}  // namespace Morvane::RemoteConfigSystem
