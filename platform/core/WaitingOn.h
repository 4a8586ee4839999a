#pragma once
// What the game is waiting on, for a watchdog: a short description that the
// code that waits sets (the start-up sequence names the step it is on) and the
// unscaled time at which that description began. Setting the same text again
// is no progress and keeps the time; a new text, or Clear, is progress.
// Main thread only.

#include <string>

namespace platform {

class WaitingOn {
public:
    // Starts a wait named `what`; the same text as now changes nothing.
    static void Set(const std::string& what);
    // Nothing is waited on.
    static void Clear();
    // Clears only when the current wait is `what` (an owner clearing its own wait).
    static void ClearIf(const std::string& what);
    // The current wait, empty when none.
    static const std::string& What();
    // The unscaled time at which the current wait began.
    static float Since();
};

}  // namespace platform
