/*
 * Answers the current time from the system clock, or from a hand-set local time kept in one
 * process-wide state. Readers test an atomic flag first, then test it again under the mutex,
 * because the override may be cleared between the two. Local time from the system is UTC plus the
 * zone's offset, whereas under an override UTC is the stored local time minus the stored offset.
 */
#include "platform/values/DateClock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

// 1970-01-01 in ticks since 0001-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct Override {
    std::mutex mutex;
    std::atomic<bool> active{false};
    DateTime localNow;
    TimeSpan utcOffset;
};

Override& State() {
    static Override state;
    return state;
}

std::int64_t SystemUtcTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
    // The offset is looked up for this very instant, so it includes any daylight saving in force
    // then. A failed lookup gives 0, which makes local time equal UTC.
    const std::time_t seconds =
        static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

}  // namespace

void DateClock::SetNowOverride(std::optional<DateTime> localNow, TimeSpan utcOffset) {
    Override& s = State();
    std::lock_guard lock(s.mutex);
    if (localNow) {
        s.localNow = DateTime::SpecifyKind(*localNow, DateTimeKind::Local);
        s.utcOffset = utcOffset;
    }
    // Clearing just lowers the flag; the old time and offset stay stored but go unread until a new
    // override replaces both.
    s.active.store(localNow.has_value(), std::memory_order_release);
}

void DateClock::Advance(TimeSpan delta) {
    Override& s = State();
    std::lock_guard lock(s.mutex);
    if (s.active.load(std::memory_order_relaxed)) s.localNow = s.localNow.Add(delta);
}

bool DateClock::HasOverride() {
    return State().active.load(std::memory_order_acquire);
}

DateTime DateClock::Now() {
    Override& s = State();
    if (s.active.load(std::memory_order_acquire)) {
        std::lock_guard lock(s.mutex);
        if (s.active.load(std::memory_order_relaxed)) return s.localNow;
    }
    const std::int64_t utc = SystemUtcTicks();
    return DateTime(utc + LocalOffsetTicks(utc), DateTimeKind::Local);
}

DateTime DateClock::Today() {
    return Now().Date();
}

DateTime DateClock::UtcNow() {
    Override& s = State();
    if (s.active.load(std::memory_order_acquire)) {
        std::lock_guard lock(s.mutex);
        if (s.active.load(std::memory_order_relaxed))
            return DateTime::SpecifyKind(s.localNow - s.utcOffset, DateTimeKind::Utc);
    }
    return DateTime(SystemUtcTicks(), DateTimeKind::Utc);
}

}  // namespace platform
