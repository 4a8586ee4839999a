// The small saved records: launches and launch days across calendar days on
// the settable clock (and a clock set back), read back after a reopen; the
// free-spin time and the rate popup's counter.

#include <gtest/gtest.h>

#include "game/data/LuckySpinDI.h"
#include "game/data/OpenGameDI.h"
#include "game/data/RateDI.h"
#include "tests/game/GameSaveFixture.h"

namespace DataSystem {
namespace {

using platform::DateClock;
using platform::DateTime;
using platform::TimeSpan;
using OpenGameDITest = gametest::GameSaveTest;

TEST_F(OpenGameDITest, LaunchesAndLaunchDaysFollowTheCalendarDate) {
    EXPECT_EQ(OpenGameDI::LastTimeOpenGame(), DateTime::MinValue());
    struct Launch {
        const char* when;
        TimeSpan advance;
        int times;
        int days;
    };
    // The clock starts at 09:30 on 14 March 2026, so the launches fall on the 14th at 09:30, 09:31
    // and 23:59, then at 00:01 on the 15th, the 13th and the 14th. The day count rises only when
    // the date is later than that of the launch before. Setting the clock back adds no day but
    // stores the 13th, so the 14th counts a second time and gives 3.
    const Launch launches[] = {
        {"first launch", TimeSpan(), 1, 1},
        {"a minute later", TimeSpan::FromMinutes(1), 2, 1},
        {"just before midnight", TimeSpan::FromHours(14) + TimeSpan::FromMinutes(28), 3, 1},
        {"just after midnight", TimeSpan::FromMinutes(2), 4, 2},
        {"clock set back two days", TimeSpan::FromDays(-2), 5, 2},
        {"the next day from there", TimeSpan::FromDays(1), 6, 3},
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.when);
        DateClock::Advance(l.advance);
        OpenGameDI::IncreaseNumberOfTimeOpenGame();
        Reopen();
        EXPECT_EQ(OpenGameDI::NumberOfTimeOpenGame(), l.times);
        EXPECT_EQ(OpenGameDI::NumberOfDayOpenGame(), l.days);
        EXPECT_EQ(OpenGameDI::LastTimeOpenGame(), DateClock::Now());
    }
    // The stored text puts the day before the month and holds the last launch, not the latest date
    // reached, which was the 15th.
    EXPECT_EQ(Saved({"openGame", "lastTimeOpenGame"})->GetString(), "14-03-2026 00:01:00");
}

TEST_F(OpenGameDITest, FreeSpinTimeAndRateCountStartEmptyAndAreKept) {
    EXPECT_EQ(LuckySpinDI::LastTimeFreeSpin(), DateTime::MinValue()) << "a free spin is available at once";
    EXPECT_FLOAT_EQ(LuckySpinDI::MinutesPerFreeSpin, 10);
    EXPECT_EQ(RateDI::OpenCount(), 0);
    LuckySpinDI::LastTimeFreeSpin(DateClock::Now());
    // One step goes through the setter and one through IncreaseOpenCount, 0 to 1 to 2, so both
    // have to write the same stored value.
    RateDI::OpenCount(RateDI::OpenCount() + 1);
    RateDI::IncreaseOpenCount();
    Reopen();
    EXPECT_EQ(LuckySpinDI::LastTimeFreeSpin(), DateTime(2026, 3, 14, 9, 30, 0));
    EXPECT_EQ(RateDI::OpenCount(), 2);
    EXPECT_EQ(Saved({"rate_game", "open_count"})->GetInt(), 2);
}

}  // namespace
}  // namespace DataSystem
