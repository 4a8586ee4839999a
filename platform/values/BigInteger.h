#pragma once
// An arbitrary-precision signed integer, backed by
// Boost.Multiprecision's cpp_int, which lives in fixed inline storage so that
// this header does not pull in Boost. A value type: copies are independent;
// distinct values may be used from different threads at once. Errors are
// those of platform/values/ValueErrors.h.

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class BigInteger {
public:
    BigInteger();  // zero
    template <std::integral T>
    requires(!std::same_as<T, bool>)
        BigInteger(T value) {  // NOLINT: implicit, since every integer converts exactly
        if constexpr (std::is_signed_v<T>)
            InitSigned(static_cast<std::int64_t>(value));
        else
            InitUnsigned(static_cast<std::uint64_t>(value));
    }
    // Truncates toward zero. NaN and the infinities throw OverflowError.
    explicit BigInteger(double value);
    ~BigInteger();
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;

    // Decimal text: optional white space, an optional '+' or '-', one or more
    // digits 0-9, optional white space. Parse throws FormatError on
    // anything else.
    static BigInteger Parse(std::string_view text);
    static std::optional<BigInteger> TryParse(std::string_view text);
    // Decimal digits, '-' first when negative.
    std::string ToString() const;

    int Sign() const;  // -1, 0 or 1
    bool IsZero() const { return Sign() == 0; }
    static BigInteger Abs(const BigInteger& value);
    // Throws std::out_of_range for a negative exponent. Pow(0, 0) is 1.
    static BigInteger Pow(const BigInteger& value, int exponent);

    // Nearest double; ±infinity beyond the double range.
    explicit operator double() const;
    // Clamped to [INT64_MIN, INT64_MAX].
    explicit operator std::int64_t() const;

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // Truncating division and its remainder (sign of the dividend), as in C++. A zero divisor throws
    // DivideByZeroError.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator%(const BigInteger& a, const BigInteger& b);
    BigInteger operator-() const;
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    BigInteger& operator/=(const BigInteger& other);
    BigInteger& operator%=(const BigInteger& other);
    BigInteger& operator++() { return *this += BigInteger(1); }
    BigInteger& operator--() { return *this -= BigInteger(1); }

    friend bool operator==(const BigInteger& a, const BigInteger& b);
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

private:
    struct Tag {};
    explicit BigInteger(Tag) {}  // storage left for the caller to construct
    void InitSigned(std::int64_t value);
    void InitUnsigned(std::uint64_t value);

    // Holds one boost::multiprecision::cpp_int (size and alignment checked in the .cpp).
    alignas(16) unsigned char m_storage[32];
};

}  // namespace platform
