/*
 * Reads numbers out of JSON values that may hold them as numbers or as text. ReadAsDouble and
 * ReadAsInt64 take a number directly, pass a string to the matching text parser, and give 0 for
 * other kinds or unreadable text. Values outside the integer range are clamped to its nearest end.
 */
#include "savegame/record/RecordNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Morvane::SaveGameSystem::RecordNumbers {

// The limits are tested before the cast, because casting an out-of-range double or NaN is
// undefined behaviour. 2147483647.5 gives the maximum, and -1.9 gives -1.
std::int32_t SaturateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // truncates toward zero
}

std::int64_t SaturateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // This literal rounds to 2^63 as a double, one more than the maximum, so the test must be >=
    // to keep 2^63 away from the cast. The next lower double fits.
    if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

namespace {

std::string_view TrimSpace(std::string_view t) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!t.empty() && space(t.front())) t.remove_prefix(1);
    while (!t.empty() && space(t.back())) t.remove_suffix(1);
    return t;
}

}  // namespace

// Takes an optional sign and decimal digits only, so "12.5" gives nullopt. The size is gathered
// unsigned, which leaves room for the minimum, whose magnitude is one more than the maximum.
std::optional<std::int64_t> ParseIntegerText(std::string_view text) {
    text = TrimSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        unsigned d = static_cast<unsigned>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. The loop goes
        // on after an overflow, so a later bad character still gives nullopt instead of a clamped
        // value.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + d;
    }
    constexpr std::uint64_t maxPositive =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (overflow || magnitude > maxPositive + 1) return std::numeric_limits<std::int64_t>::min();
        // The minimum gets its own branch because its magnitude, 9223372036854775808, does not fit
        // in a signed 64-bit integer to be negated.
        return magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                            : -static_cast<std::int64_t>(magnitude);
    }
    if (overflow || magnitude > maxPositive) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> ParseDoubleText(std::string_view text) {
    text = TrimSpace(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus. This also
    // lets "-Infinity" match the word below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    if (text == "Infinity") {
        value = std::numeric_limits<double>::infinity();
    } else if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
    } else {
        // Only digits, one point and an exponent; from_chars would also take "inf" and hex forms.
        for (char c : text)
            if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
                return std::nullopt;
        auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        // The whole text must be used: in "1.5e" from_chars stops before the e, so the result is
        // nullopt.
        if (r.ptr != text.data() + text.size()) return std::nullopt;
        if (r.ec == std::errc::result_out_of_range) {
            bool tiny =
                text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
            value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        } else if (r.ec != std::errc()) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

double ReadAsDouble(const JsonValue& value) {
    if (value.IsNumber()) return value.NumberValue();
    if (value.IsString()) return ParseDoubleText(value.StringValue()).value_or(0.0);
    return 0.0;
}

std::int64_t ReadAsInt64(const JsonValue& value) {
    if (value.IsNumber()) {
        // The exact integer comes first, since the double beside it may be rounded. Other numbers
        // are truncated, so the number 12.5 gives 12, while the string "12.5" gives 0.
        if (value.HasExactInteger()) return value.IntegerValue();
        return SaturateToInt64(value.NumberValue());
    }
    if (value.IsString()) return ParseIntegerText(value.StringValue()).value_or(0);
    return 0;
}

}  // namespace Morvane::SaveGameSystem::RecordNumbers
