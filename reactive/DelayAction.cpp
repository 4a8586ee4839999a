/*
 * Turns a delay into a due time on the scaled or the unscaled clock, then compares against that
 * clock.
 */
#include "reactive/DelayAction.h"

#include <utility>

#include "platform/core/Time.h"

namespace Morvane::RxSystem {

DelayAction::DelayAction(std::function<void()> action, float delayTime, bool ignoreTimeScale)
    : delayTime(delayTime), ignoreTimeScale(ignoreTimeScale), action(std::move(action)) {}

float DelayAction::Now() const {
    return ignoreTimeScale ? platform::Time::unscaledTime() : platform::Time::time();
}

// The delay counts from this call, not from construction: at 10 with delayTime 2, it is due at 12.
void DelayAction::Initialize() {
    initialized = true;
    timeExecute = Now() + delayTime;
}

bool DelayAction::IsTimeToExecute() const {
    return Now() >= timeExecute;
}

}  // namespace Morvane::RxSystem
