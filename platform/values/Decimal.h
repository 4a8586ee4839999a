#pragma once
// A base-10 decimal for money and save values: a 96-bit unsigned coefficient, a sign and a scale of 0 to 28,
// so the value is (-1)^sign * coefficient / 10^scale. The scale is part of the value's text ("12.50" stays
// "12.50") but not of its identity: 1.0 == 1.00.
//
// Arithmetic: + and - keep the larger scale, * adds the scales,
// / gives up to 28-29 significant digits; a result that must lose digits is
// rounded half to even; an integer part beyond 96 bits throws OverflowError.
// A plain value type: copies are independent and any thread may use its own.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/values/ValueErrors.h"

namespace platform {

enum class RoundingMode {
    ToEven,        // a half goes to the even neighbour (banker's rounding), the default
    AwayFromZero,  // a half goes away from zero
};

class Decimal {
public:
    static constexpr int MaxScale = 28;

    static const Decimal MaxValue;  // 79228162514264337593543950335
    static const Decimal MinValue;  // -79228162514264337593543950335
    static const Decimal Zero;
    static const Decimal One;

    constexpr Decimal() noexcept = default;

    // Exact, scale 0. Implicit, since every integer converts exactly.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(
        T value) noexcept {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            const auto v = static_cast<std::int64_t>(value);
            m_negative = v < 0;
            m_lo = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        } else {
            m_lo = static_cast<std::uint64_t>(value);
        }
    }

    // From the coefficient's parts, the sign and the scale.
    // Throws std::out_of_range when scale is outside 0..28.
    Decimal(std::uint64_t coefficientLow64, std::uint32_t coefficientHigh32, bool negative, int scale);

    // The float rounded to 7 significant digits, the double to 15 (the digits
    // their default text shows), trailing zeros removed. What is rounded is the
    // value scaled by a power of ten in double arithmetic, so a value within
    // that scaling's error of a half may go either way (Decimal.cpp).
    // NaN, the infinities and magnitudes beyond MaxValue throw OverflowError.
    // At most 28 decimals are kept, so a magnitude rounds to a multiple of
    // 1e-28: 7e-29 gives 0.0000000000000000000000000001, and half of 1e-28
    // or less gives zero.
    static Decimal FromFloat(float value);
    static Decimal FromDouble(double value);

    // Truncated toward zero; OverflowError outside the target range.
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;
    // The nearest float or double (correctly rounded).
    float ToFloat() const;
    double ToDouble() const;

    int Scale() const noexcept { return m_scale; }
    // The sign bit; a negative zero (from "-0" or 0 * -1) reports true but
    // compares equal to zero and prints without a sign.
    bool IsNegative() const noexcept { return m_negative; }
    bool IsZero() const noexcept { return m_lo == 0 && m_hi == 0; }
    // The 96-bit coefficient: low 64 bits and high 32 bits.
    std::uint64_t CoefficientLow64() const noexcept { return m_lo; }
    std::uint32_t CoefficientHigh32() const noexcept { return m_hi; }

    // Rounds to `decimals` fractional digits (0..28, else std::out_of_range); the
    // result has that scale, or keeps its own when it already has fewer digits.
    Decimal Round(int decimals, RoundingMode mode = RoundingMode::ToEven) const;

    Decimal operator+() const noexcept { return *this; }
    Decimal operator-() const noexcept {
        Decimal r = *this;
        r.m_negative = !r.m_negative;
        return r;
    }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Throws DivideByZeroError for a zero divisor.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // By value: scales and the sign of zero do not matter.
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
        return Compare(a, b) <=> 0;
    }
    // Equal values (1.0 and 1.00) hash alike.
    std::size_t Hash() const noexcept;

    // Invariant text that keeps the scale: "12.50", "-3.5", "200", "0.00"; a zero
    // never carries a sign.
    std::string ToString() const;

    // Floating-point text in the invariant culture: surrounding white space
    // (space, tab, CR, LF, VT, FF), an optional leading '-' or '+', digits with an
    // optional '.', an optional exponent (e or E, optional sign, digits). The scale
    // follows the text ("1.50" has scale 2); digits beyond what fits (28 fractional
    // digits, 96 bits) are rounded half to even. Anything else fails.
    static std::optional<Decimal> TryParse(std::string_view text);
    // As TryParse; throws FormatError for malformed text and OverflowError for a
    // value beyond the decimal range.
    static Decimal Parse(std::string_view text);
    // The strict form of the save records: an optional leading '-', digits and at
    // most one '.', nothing else (no white space, '+', group separator or exponent).
    static std::optional<Decimal> TryParsePlain(std::string_view text);

private:
    struct RawTag {};
    constexpr Decimal(std::uint64_t lo, std::uint32_t hi, std::uint8_t scale, bool negative, RawTag) noexcept
        : m_lo(lo), m_hi(hi), m_scale(scale), m_negative(negative) {}
    static int Compare(const Decimal& a, const Decimal& b) noexcept;

    std::uint64_t m_lo = 0;    // coefficient, low 64 bits
    std::uint32_t m_hi = 0;    // coefficient, high 32 bits
    std::uint8_t m_scale = 0;  // 0..28
    bool m_negative = false;
};

inline constexpr Decimal Decimal::MaxValue{~std::uint64_t{0}, ~std::uint32_t{0}, 0, false, RawTag{}};
inline constexpr Decimal Decimal::MinValue{~std::uint64_t{0}, ~std::uint32_t{0}, 0, true, RawTag{}};
inline constexpr Decimal Decimal::Zero{0, 0, 0, false, RawTag{}};
inline constexpr Decimal Decimal::One{1, 0, 0, false, RawTag{}};

}  // namespace platform

template <>
struct std::hash<platform::Decimal> {
    std::size_t operator()(const platform::Decimal& d) const noexcept { return d.Hash(); }
};
