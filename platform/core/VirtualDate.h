#pragma once
// The local date and time on the virtual clock: once told to follow, every
// virtual-clock frame sets DateClock's "now" to the start date plus the
// engine's unscaled time, so a run reads the same dates on every machine.
// The start is a UTC time and the run's time zone is UTC. Main thread only
// (DateClock itself may be read from any thread).

#include <optional>

#include "platform/values/DateTime.h"

namespace platform {

class VirtualDate {
public:
    // Starts following from `start` (DateClock reads `start` at once), or
    // stops with nullopt (DateClock goes back to the system clock).
    static void Follow(std::optional<DateTime> start);
    static std::optional<DateTime> start();
    // Called by the engine at each virtual-clock time step; does nothing unless following.
    static void OnTimeStep(double unscaledSeconds);
};

}  // namespace platform
