/*
 * Converts doubles and floats to text, parses text into numbers, and narrows doubles to integers
 * without undefined behaviour. Both formatters share one template that differs only in precision.
 * Each text parser trims white space and strips the sign itself, then hands the unsigned remainder
 * to std::from_chars, so the sign is applied at the end. Failed parses and conversions come back
 * as nullopt rather than as exceptions. No function keeps state between calls.
 */
#include "platform/values/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

namespace {

// The range '\t' to '\r' covers tab, LF, VT, FF and CR. Comparing directly avoids std::isspace,
// which depends on the locale.
bool IsAsciiWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text, so it must not outlive it. Text of only white space
// gives an empty view.
std::string_view TrimAsciiWhite(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsAsciiWhite(s[b])) ++b;
    while (e > b && IsAsciiWhite(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Folds only A-Z, so bytes outside ASCII must match exactly.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// std::to_chars with a precision follows printf's %.<p>g in the C locale; the
// invariant culture writes the exponent marker in upper case.
template <class F>
std::string FormatGeneral(F value, int precision) {
    // std::to_chars would write "nan" and "inf" here, so these values are spelled out before it is
    // called.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // minus zero included
    char buf[64];
    // The precision counts significant digits, not decimals: 0.1 + 0.2 at 15 digits gives "0.3".
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    for (char* p = buf; p != r.ptr; ++p)
        if (*p == 'e') *p = 'E';
    return std::string(buf, r.ptr);
}

}  // namespace

std::string FormatDoubleG15(double value) {
    return FormatGeneral(value, 15);
}

// Seven digits do not always read back to the same float: 16777216 becomes "1.677722E+07".
std::string FormatFloatG7(float value) {
    return FormatGeneral(value, 7);
}

std::optional<double> ParseDouble(std::string_view text) {
    std::string_view s = TrimAsciiWhite(text);
    bool negative = false;
    std::string_view body = s;
    // std::from_chars rejects a leading '+', so the sign is taken off here. A second sign stays in
    // the body and fails the digit check.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreAsciiCase(body, "NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (EqualsIgnoreAsciiCase(body, "Infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // Check the form first: std::from_chars would also take "inf", "nan(...)"
    // and a prefix of the text.
    std::size_t i = 0;
    int integerDigits = 0;  // significant digits before the point
    int leadingFractionZeros = 0;
    bool sawDigit = false, sawNonZero = false;
    for (; i < body.size() && IsDigit(body[i]); ++i) {
        sawDigit = true;
        // Leading zeros do not count: "007" has one significant integer digit.
        if (body[i] != '0' || sawNonZero) {
            sawNonZero = true;
            ++integerDigits;
        }
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        for (; i < body.size() && IsDigit(body[i]); ++i) {
            sawDigit = true;
            if (body[i] != '0')
                sawNonZero = true;
            else if (!sawNonZero)
                ++leadingFractionZeros;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass while "." fails.
    if (!sawDigit) return std::nullopt;
    long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) {
            negativeExponent = body[j] == '-';
            ++j;
        }
        if (j >= body.size() || !IsDigit(body[j])) return std::nullopt;
        // Digits past the cap are still consumed but no longer added, which keeps the exponent
        // below 10,000,000 and clear of overflow.
        for (; j < body.size() && IsDigit(body[j]); ++j)
            if (exponent < 1000000) exponent = exponent * 10 + (body[j] - '0');
        if (negativeExponent) exponent = -exponent;
        i = j;
    }
    if (i != body.size()) return std::nullopt;

    double value = 0;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // from_chars reports too large and too small with the same error and leaves value unset, so
    // the scanned digit counts decide. "1e400" gives 1 + 400 = 401, an infinity; "0.001e-400"
    // gives -2 - 400 = -402, a zero.
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the range: an infinity when the decimal magnitude is large, else zero.
        const long magnitude = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc{} || r.ptr != body.data() + body.size()) {
        return std::nullopt;
    }
    // Negating last also keeps the sign of a zero, so "-0" yields minus zero.
    return negative ? -value : value;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::string_view s = TrimAsciiWhite(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (!IsDigit(c)) return std::nullopt;
    // The magnitude is read unsigned because 2^63, needed for the minimum, does not fit in a
    // signed 64-bit integer.
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (r.ec != std::errc{}) return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > kMax + 1) return std::nullopt;
        // The minimum is returned directly, since 2^63 cannot be negated as a positive int64.
        return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                     : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const auto v = ParseInt64(text);
    // Text beyond 64 bits has already failed in ParseInt64; this check rejects what fits there but
    // not in 32 bits.
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::int64_t> CheckedToInt64(double value) noexcept {
    if (!std::isfinite(value)) return std::nullopt;
    const double t = std::trunc(value);
    // -2^63 is exact; 2^63 is the first value past the maximum.
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

std::optional<std::int32_t> CheckedToInt32(double value) noexcept {
    if (!std::isfinite(value)) return std::nullopt;
    const double t = std::trunc(value);
    // Both bounds are exact as doubles. The check follows truncation, so 2147483647.9 is accepted
    // as 2147483647 and 2147483648.0 is not.
    if (t < -2147483648.0 || t > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(t);
}

}  // namespace platform
