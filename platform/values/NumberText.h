#pragma once
// Number text in the invariant culture, whatever the process locale: the
// 15-significant-digit double form of the save files, invariant parsing, and
// conversions from floating point to integers that never invoke undefined
// behaviour. All functions are pure and thread-safe.

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The default text of a double in the save files (the "G15" general format):
// 15 significant digits, trailing zeros dropped, exponent form ("E+15", "E-05",
// at least two exponent digits) when the decimal exponent is below -4 or at
// least 15; "NaN", "Infinity", "-Infinity"; minus zero as "0".
// 101 -> "101", 0.5 -> "0.5", (double)1.1f -> "1.10000002384186", 1e15 -> "1E+15".
std::string FormatDoubleG15(double value);
// The default text of a float: the same rules with 7 significant
// digits (1.1f -> "1.1", 1e7f -> "1E+07").
std::string FormatFloatG7(float value);

// Invariant floating-point text: optional surrounding white space (space, tab,
// CR, LF, VT, FF), an optional '+' or '-', digits with an optional '.', an
// optional exponent; or "NaN", "Infinity", "+Infinity", "-Infinity" (any case).
// Correctly rounded. Beyond the double range the result is the infinity of
// that sign, below it a zero (never a parse failure). Anything else: nullopt.
std::optional<double> ParseDouble(std::string_view text);
// Integer text: optional surrounding white space, optional '+' or '-', digits.
// Out of range or malformed: nullopt.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);

// Truncates toward zero into T; NaN gives 0 and a value outside T's range the
// nearest bound. Never undefined behaviour, unlike a plain static_cast.
template <std::integral T, std::floating_point F>
constexpr T SaturatingCast(F value) noexcept {
    if (value != value) return T{0};
    // T's maximum converts exactly or rounds up to 2^digits; either way every
    // value below it truncates into range.
    if (value >= static_cast<F>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (value < static_cast<F>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

// Truncates toward zero, checked; nullopt for NaN, the
// infinities and values whose integer part is outside the 64-bit range.
std::optional<std::int64_t> CheckedToInt64(double value) noexcept;
std::optional<std::int32_t> CheckedToInt32(double value) noexcept;

}  // namespace platform
