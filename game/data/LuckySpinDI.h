#pragma once
// The lucky wheel's saved time of the last free spin, under the save root
// "luckySpin". A free spin is offered once MinutesPerFreeSpin have passed.

#include "platform/values/DateTime.h"

namespace DataSystem {

class LuckySpinDI {
public:
    static constexpr const char* luckySpin_key = "luckySpin";
    static constexpr const char* lastTimeFreeSpin_key = "lastTimeFreeSpin";
    static constexpr float MinutesPerFreeSpin = 10;

    // The minimum date on a fresh install, so the first spin is free.
    static platform::DateTime LastTimeFreeSpin();
    static void LastTimeFreeSpin(platform::DateTime value);
};

}  // namespace DataSystem
