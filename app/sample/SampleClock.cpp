/*
 * Logs the local date and time to the millisecond through one helper that both lifecycle callbacks
 * share, so the two lines can be compared directly.
 */
#include "app/sample/SampleClock.h"

#include "app/sample/SampleComponents.h"
#include "platform/core/Log.h"
#include "platform/values/DateClock.h"

namespace player {
namespace {

void LogNow() {
    platform::Log::Info(FrameTag() + "clock: the local time is " +
                        platform::DateClock::Now().ToString("yyyy-MM-dd HH:mm:ss.fff"));
}

}  // namespace

void SampleClock::Start() {
    LogNow();
}

void SampleClock::OnApplicationQuit() {
    LogNow();
}

}  // namespace player
