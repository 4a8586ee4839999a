#pragma once
// A step-routine wait of `time` seconds of unscaled game time, counted from its
// first poll (not its creation). Yielded again after finishing, it waits anew.
// Main thread.

#include "platform/core/Routine.h"

namespace Morvane::RxSystem {

class WaitForSecondsUnscaledTime : public platform::CustomWait {
public:
    explicit WaitForSecondsUnscaledTime(float time) : waitTime(time) {}
    bool keepWaiting() override;
    void Reset() { waitUntilTime = -1; }

    float waitTime;
    float waitUntilTime = -1;  // -1 while not started
};

}  // namespace Morvane::RxSystem
