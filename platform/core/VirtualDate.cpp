/*
 * Drives DateClock's "now" from a start date and the engine's elapsed time. Follow stores the
 * start, and each OnTimeStep recomputes the date from that start rather than adding to the last
 * one, so rounding errors do not build up.
 */
#include "platform/core/VirtualDate.h"

#include <algorithm>
#include <cmath>

#include "platform/values/DateClock.h"

namespace platform {
namespace {

std::optional<DateTime>& Start() {
    static std::optional<DateTime> start;
    return start;
}

}  // namespace

void VirtualDate::Follow(std::optional<DateTime> start) {
    Start() = start;
    DateClock::SetNowOverride(
        start ? std::optional<DateTime>(DateTime::SpecifyKind(*start, DateTimeKind::Local)) : std::nullopt);
}

std::optional<DateTime> VirtualDate::start() {
    return Start();
}

void VirtualDate::OnTimeStep(double unscaledSeconds) {
    const std::optional<DateTime>& start = Start();
    if (!start) return;
    // Whole ticks from the frame's time: the same steps give the same date.
    const auto ticks = static_cast<std::int64_t>(std::llround(unscaledSeconds * TimeSpan::TicksPerSecond));
    // Ticks left before the latest date; a longer run stays at MaxTicks instead of going past it.
    const std::int64_t room = DateTime::MaxTicks - start->Ticks();
    DateClock::SetNowOverride(DateTime(start->Ticks() + std::min(ticks, room), DateTimeKind::Local));
}

}  // namespace platform
