/*
 * Implements the construction, rounding and checked arithmetic of a tick-counted interval. The
 * fractional factories pass their value and unit length to one helper, which rounds to whole
 * milliseconds before scaling to ticks. Sums, differences and sign changes work on ticks directly
 * and throw instead of wrapping.
 */
#include "platform/values/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include "platform/values/ValueErrors.h"

namespace platform {
namespace {

[[noreturn]] void ThrowOverflow() {
    throw OverflowError("TimeSpan overflowed because the duration is too long.");
}

// value × scale milliseconds, rounded half away from zero to whole milliseconds.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value))
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // Adding half a unit away from zero lets the truncating cast below round: 2.5 ms becomes 3.0
    // and then 3, and -2.5 becomes -3.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // Written as a negated range test so that infinities fail it too. Passing it guarantees that
    // the cast and the multiplication by ticks fit.
    if (!(millis <= limit && millis >= -limit)) ThrowOverflow();
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Parts may exceed their usual range or differ in sign, because only the total counts: 90 minutes
// reads back as 1 hour and 30 minutes.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // In milliseconds the sum of int-sized parts cannot overflow 64 bits.
    const std::int64_t totalMs =
        ((static_cast<std::int64_t>(days) * 3600 * 24 + static_cast<std::int64_t>(hours) * 3600 +
          static_cast<std::int64_t>(minutes) * 60 + seconds) *
         1000) +
        milliseconds;
    if (totalMs > INT64_MAX / TicksPerMillisecond || totalMs < INT64_MIN / TicksPerMillisecond)
        throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
    m_ticks = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1'000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

TimeSpan TimeSpan::Duration() const {
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (m_ticks == INT64_MIN) ThrowOverflow();
    return TimeSpan(m_ticks < 0 ? -m_ticks : m_ticks);
}

TimeSpan TimeSpan::Negate() const {
    if (m_ticks == INT64_MIN) ThrowOverflow();
    return TimeSpan(-m_ticks);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t result;
    // The builtin reports overflow without undefined behaviour, so MaxValue plus one tick throws
    // before the wrapped result is used.
    if (__builtin_add_overflow(a.m_ticks, b.m_ticks, &result)) ThrowOverflow();
    return TimeSpan(result);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t result;
    if (__builtin_sub_overflow(a.m_ticks, b.m_ticks, &result)) ThrowOverflow();
    return TimeSpan(result);
}

}  // namespace platform
