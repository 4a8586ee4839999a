#pragma once
// App-start counters under the save root "openGame" of the default database:
// launches, calendar days with a launch, and the local time of the last
// launch. Main thread.

#include "platform/values/DateTime.h"

namespace DataSystem {

class OpenGameDI {
public:
    static constexpr const char* openGame_key = "openGame";
    static constexpr const char* numberOfTimeOpenGame_key = "numberOfTimeOpenGame";
    static constexpr const char* numberOfDayOpenGame_key = "numberOfDayOpenGame";
    static constexpr const char* lastTimeOpenGame_key = "lastTimeOpenGame";

    static int NumberOfTimeOpenGame();
    static void NumberOfTimeOpenGame(int value);
    static int NumberOfDayOpenGame();
    static void NumberOfDayOpenGame(int value);
    // The minimum date until the first launch is counted.
    static platform::DateTime LastTimeOpenGame();
    static void LastTimeOpenGame(platform::DateTime value);

    // Once per launch: one more launch; one more day when today's calendar date
    // (the settable clock's local time) is later than the last launch's; then
    // now becomes the last launch. A clock set back counts no day.
    static void IncreaseNumberOfTimeOpenGame();
};

}  // namespace DataSystem
