/*
 * Polls unscaled time against a deadline fixed at the first poll.
 */
#include "reactive/WaitForSecondsUnscaledTime.h"

#include "platform/core/Time.h"

namespace Morvane::RxSystem {

bool WaitForSecondsUnscaledTime::keepWaiting() {
    const float now = platform::Time::unscaledTime();
    // Polled first at 10 with waitTime 2, the deadline becomes 12.
    if (waitUntilTime < 0) waitUntilTime = now + waitTime;
    if (now < waitUntilTime) return true;
    Reset();
    return false;
}

}  // namespace Morvane::RxSystem
