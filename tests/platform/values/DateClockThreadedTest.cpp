/*
 * Three reader threads check each time they get from the clock while the main thread sets, clears
 * and advances its override.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/values/DateClock.h"

namespace platform {
namespace {

// Readers on other threads see either a set override or the system clock,
// never a half-written value.
TEST(DateClockThreadedTest, ReadsWhileTheOverrideChanges) {
    // The two values differ in each field given, so a mix of both equals neither. Both lie before
    // 2020 and cannot pass for the system time.
    const DateTime a(2001, 1, 1, 1, 1, 1), b(2002, 2, 2, 2, 2, 2);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const DateTime now = DateClock::Now();
                const DateTime utc = DateClock::UtcNow();
                const bool fromOverride = now == a || now == b;
                const bool fromSystem = now.Year() >= 2020;
                if (!fromOverride && !fromSystem) ++bad;
                if (utc.Kind() != DateTimeKind::Utc || now.Kind() != DateTimeKind::Local) ++bad;
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        DateClock::SetNowOverride(i % 3 == 0 ? a : b);
        if (i % 5 == 0) DateClock::SetNowOverride(std::nullopt);
        // A zero step calls Advance without moving the time, so a and b stay the only override
        // values.
        DateClock::Advance(TimeSpan());
    }
    stop = true;
    // The readers use locals by reference and must end before those go away.
    for (auto& reader : readers) reader.join();
    // The last pass leaves b in force, which would leak into later tests.
    DateClock::SetNowOverride(std::nullopt);
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
}  // namespace platform
