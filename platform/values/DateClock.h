#pragma once
// Where DateTime::Now, Today and UtcNow come from: the system clock in the
// local time zone, or a fixed "now" that tests set and advance by hand.
// Every function is thread-safe; reads take no lock while no override is set.

#include <optional>

#include "platform/values/DateTime.h"
#include "platform/values/TimeSpan.h"

namespace platform {

class DateClock {
public:
    // Makes Now() return `localNow` (as a local time) until cleared with
    // nullopt. UtcNow() then returns localNow - utcOffset, of UTC kind.
    static void SetNowOverride(std::optional<DateTime> localNow, TimeSpan utcOffset = TimeSpan());
    // Moves the override forward (or back, for a negative span); does nothing
    // without an override. Throws std::out_of_range when it leaves the range.
    static void Advance(TimeSpan delta);
    static bool HasOverride();

    static DateTime Now();     // local kind
    static DateTime Today();   // Now().Date()
    static DateTime UtcNow();  // UTC kind
};

}  // namespace platform
