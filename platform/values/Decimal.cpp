#include "platform/values/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace platform {

namespace {

using u128 = unsigned __int128;

constexpr u128 kMax96 = (u128{1} << 96) - 1;
constexpr u128 kMaxU128 = ~u128{0};

constexpr std::array<u128, 39> MakePowersOf10() {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<u128, 39> kPow10 = MakePowersOf10();

// Powers of ten as doubles, written as literals: from 1e23 on they are the
// nearest doubles, not the exact values, and the conversions from binary
// floating point scale by exactly these.
constexpr std::array<double, 29> kDoublePow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                                 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                                 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

[[noreturn]] void ThrowDecimalOverflow() {
    throw OverflowError("Value was either too large or too small for a Decimal.");
}

// An unsigned 256-bit integer, four 64-bit limbs, least significant first: room
// for the exact product of two coefficients and for a coefficient times 10^28.
struct U256 {
    std::uint64_t w[4] = {0, 0, 0, 0};

    static U256 From(u128 v) {
        U256 r;
        r.w[0] = static_cast<std::uint64_t>(v);
        r.w[1] = static_cast<std::uint64_t>(v >> 64);
        return r;
    }
    // a, b below 2^128; the product fits 256 bits.
    static U256 Mul(u128 a, u128 b) {
        const std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
        const std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
        U256 r;
        const u128 p00 = static_cast<u128>(a0) * b0;
        const u128 p01 = static_cast<u128>(a0) * b1;
        const u128 p10 = static_cast<u128>(a1) * b0;
        const u128 p11 = static_cast<u128>(a1) * b1;
        r.w[0] = static_cast<std::uint64_t>(p00);
        u128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
        r.w[1] = static_cast<std::uint64_t>(mid);
        u128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<std::uint64_t>(p11);
        r.w[2] = static_cast<std::uint64_t>(high);
        r.w[3] = static_cast<std::uint64_t>((high >> 64) + (p11 >> 64));
        return r;
    }
    bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool FitsU128() const { return (w[2] | w[3]) == 0; }
    bool Fits96() const { return FitsU128() && (w[1] >> 32) == 0; }
    u128 Low128() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }
    int BitLength() const {
        for (int i = 3; i >= 0; --i)
            if (w[i] != 0) return i * 64 + 64 - std::countl_zero(w[i]);
        return 0;
    }
    // Divides in place by d (non-zero) and returns the remainder.
    std::uint64_t DivSmall(std::uint64_t d) {
        u128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            const u128 cur = (rem << 64) | w[i];
            w[i] = static_cast<std::uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<std::uint64_t>(rem);
    }
    void Add(const U256& o) {
        u128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 t = static_cast<u128>(w[i]) + o.w[i] + carry;
            w[i] = static_cast<std::uint64_t>(t);
            carry = t >> 64;
        }
    }
    // Requires *this >= o.
    void Sub(const U256& o) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t a = w[i], b = o.w[i];
            const std::uint64_t d = a - b - borrow;
            borrow = (a < b || (a == b && borrow)) ? 1 : 0;
            w[i] = d;
        }
    }
};

struct Scaled {
    u128 coefficient;
    int scale;
};

// Drops the fewest trailing digits of an exact value held at `scale` that bring
// the scale to 28 or below and the coefficient within 96 bits, rounding half to
// even. Needing to drop more digits than the scale holds means the integer part
// does not fit: OverflowError.
Scaled ReduceToFit(U256 v, int scale) {
    int drop = scale > Decimal::MaxScale ? scale - Decimal::MaxScale : 0;
    const int bits = v.BitLength();
    if (bits > 97) {
        // 77/256 is just below log10(2): a lower bound of the digits to drop.
        const int atLeast = ((bits - 97) * 77) >> 8;
        if (atLeast > drop) drop = atLeast;
    }
    if (drop > scale) ThrowDecimalOverflow();

    bool sticky = false;        // some non-zero digit below the last removed chunk
    std::uint64_t lastRem = 0;  // remainder of the last division
    std::uint64_t lastPow = 1;  // its divisor
    for (int remaining = drop; remaining > 0;) {
        const int k = remaining < 19 ? remaining : 19;
        if (lastRem != 0) sticky = true;
        lastPow = static_cast<std::uint64_t>(kPow10[k]);
        lastRem = v.DivSmall(lastPow);
        remaining -= k;
    }
    while (!v.Fits96()) {
        if (drop == scale) ThrowDecimalOverflow();
        if (lastRem != 0) sticky = true;
        lastPow = 10;
        lastRem = v.DivSmall(10);
        ++drop;
    }
    u128 q = v.Low128();
    if (drop > 0) {
        const std::uint64_t half = lastPow / 2;
        if (lastRem > half || (lastRem == half && (sticky || (q & 1) != 0))) {
            ++q;
            if (q > kMax96) {
                // q is 2^96: one more digit goes; 2^96 / 10 ends in .6, so it rounds up.
                if (drop == scale) ThrowDecimalOverflow();
                q = q / 10 + 1;
                ++drop;
            }
        }
    }
    return {q, scale - drop};
}

bool IsAsciiWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

enum class ParseStatus { Ok, Malformed, Overflow };

}  // namespace

// A decimal from a coefficient below 2^96 and a scale of 0..28.
static Decimal MakeDecimal(u128 coefficient, bool negative, int scale) {
    return Decimal(static_cast<std::uint64_t>(coefficient), static_cast<std::uint32_t>(coefficient >> 64),
                   negative, scale);
}

static u128 CoefficientOf(const Decimal& d) {
    return (static_cast<u128>(d.CoefficientHigh32()) << 64) | d.CoefficientLow64();
}

Decimal::Decimal(std::uint64_t coefficientLow64, std::uint32_t coefficientHigh32, bool negative, int scale)
    : m_lo(coefficientLow64), m_hi(coefficientHigh32), m_scale(0), m_negative(negative) {
    if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal scale must be between 0 and 28.");
    m_scale = static_cast<std::uint8_t>(scale);
}

// ---- conversions from binary floating point -------------------------------------
//
// A float keeps 7 significant digits and a double 15, the digits their default
// text shows, so a value stored as a decimal reads as it printed. The value is
// scaled by a power of ten in double arithmetic until its integer part holds
// that many digits, the scaled value is rounded half to even to an integer, and
// the zeros that the scaling put at the end are taken off again. The scaling is
// part of the result: a scaled value that lands on .5 by rounding is a tie, so
// this is not the exact value rounded, and the steps below are the contract.

namespace {

// How many significant digits a binary type keeps.
template <typename F>
constexpr int kKeptDigits = std::is_same_v<F, float> ? 7 : 15;

// The power of two just above |value|: |value| lies in [2^(e-1), 2^e).
template <typename F>
int BinaryExponent(F value) {
    if constexpr (std::is_same_v<F, float>)
        return static_cast<int>((std::bit_cast<std::uint32_t>(value) >> 23) & 0xFF) - 126;
    else
        return static_cast<int>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7FF) - 1022;
}

// floor(e * log10(2)), for |e| below a few hundred: the digits before the
// point of 2^e, less one. 19728 / 2^16 is log10(2) to 5 digits, close enough
// that no exponent in range lands on the other side of an integer.
constexpr int DecimalDigitsOfPowerOfTwo(int e) {
    return (e * 19728) >> 16;
}

// A positive magnitude scaled to hold `digits` digits before the point: the
// scaled value and the power of ten it was multiplied by (negative when it was
// divided). The first guess comes from the binary exponent; it may leave the
// value one digit short, and then one more factor of ten follows. A value that
// already holds the digits when one division would be due stays as it is.
struct ScaledValue {
    double value;
    int power;
};

ScaledValue ScaleToDigits(double magnitude, int binaryExponent, int digits) {
    const double full = kDoublePow10[digits];        // 10^digits
    const double short1 = kDoublePow10[digits - 1];  // 10^(digits-1)
    int power = digits - 1 - DecimalDigitsOfPowerOfTwo(binaryExponent);
    double scaled = magnitude;
    if (power >= 0) {
        power = std::min(power, Decimal::MaxScale);
        scaled *= kDoublePow10[power];
    } else if (power == -1 && scaled < full) {
        power = 0;
    } else {
        scaled /= kDoublePow10[-power];
    }
    if (scaled < short1 && power < Decimal::MaxScale) {
        scaled *= 10;
        ++power;
    }
    return {scaled, power};
}

// Rounds a non-negative double below 2^63 to the nearest integer, a tie to the
// even one.
std::uint64_t RoundHalfEvenToInteger(double x) {
    const double whole = std::floor(x);
    const double fraction = x - whole;  // exact: whole and x share their binade or x < 1
    auto n = static_cast<std::uint64_t>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && (n & 1) != 0)) ++n;
    return n;
}

template <typename F>
Decimal FromBinary(F value) {
    const int e = BinaryExponent(value);
    // Below 2^-95 (zero, denormals, anything under half of 1e-28) the value is
    // zero; from 2^96 on (the infinities and NaN included) it does not fit.
    if (e < -94) return Decimal{};
    if (e > 96) ThrowDecimalOverflow();

    const bool negative = std::signbit(value);
    const int digits = kKeptDigits<F>;
    const ScaledValue scaled = ScaleToDigits(std::fabs(static_cast<double>(value)), e, digits);
    std::uint64_t coefficient = RoundHalfEvenToInteger(scaled.value);
    if (coefficient == 0) return Decimal{};

    if (scaled.power < 0) {
        // Divided: the kept digits are followed by -power zeros before the point.
        const u128 whole = static_cast<u128>(coefficient) * kPow10[-scaled.power];
        if (whole > kMax96) ThrowDecimalOverflow();
        return MakeDecimal(whole, negative, 0);
    }
    // Multiplied: the zeros at the end are dropped, never more than the scaling
    // brought. Rounding may carry into a new digit (9999999.6 gives 10000000),
    // so the coefficient can end in as many zeros as digits were kept.
    int scale = scaled.power;
    while (scale > 0 && coefficient % 10 == 0) {
        coefficient /= 10;
        --scale;
    }
    return MakeDecimal(coefficient, negative, scale);
}

}  // namespace

Decimal Decimal::FromFloat(float value) {
    return FromBinary(value);
}
Decimal Decimal::FromDouble(double value) {
    return FromBinary(value);
}

// ---- conversions out --------------------------------------------------------------

std::int64_t Decimal::ToInt64() const {
    const u128 q = CoefficientOf(*this) / kPow10[m_scale];
    constexpr u128 limit = static_cast<u128>(std::numeric_limits<std::int64_t>::max());
    if (m_negative) {
        if (q > limit + 1) throw OverflowError("Value was either too large or too small for an Int64.");
        return q == limit + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(q);
    }
    if (q > limit) throw OverflowError("Value was either too large or too small for an Int64.");
    return static_cast<std::int64_t>(q);
}

std::int32_t Decimal::ToInt32() const {
    const u128 q = CoefficientOf(*this) / kPow10[m_scale];
    constexpr u128 limit = static_cast<u128>(std::numeric_limits<std::int32_t>::max());
    if (m_negative ? q > limit + 1 : q > limit)
        throw OverflowError("Value was either too large or too small for an Int32.");
    const auto magnitude = static_cast<std::int64_t>(q);
    return static_cast<std::int32_t>(m_negative ? -magnitude : magnitude);
}

double Decimal::ToDouble() const {
    const u128 c = CoefficientOf(*this);
    double result;
    if (c < (u128{1} << 53) && m_scale <= 22) {
        // Both operands are exact doubles, so one division rounds correctly.
        result = static_cast<double>(static_cast<std::uint64_t>(c)) / kDoublePow10[m_scale];
    } else {
        const std::string text = ToString();
        std::from_chars(text.data(), text.data() + text.size(), result);
        return result;  // the text carries the sign
    }
    return m_negative ? -result : result;
}

float Decimal::ToFloat() const {
    const u128 c = CoefficientOf(*this);
    float result;
    if (c < (u128{1} << 24) && m_scale <= 10) {
        static constexpr float kFloatPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        result = static_cast<float>(static_cast<std::uint32_t>(c)) / kFloatPow10[m_scale];
    } else {
        const std::string text = ToString();
        std::from_chars(text.data(), text.data() + text.size(), result);
        return result;
    }
    return m_negative ? -result : result;
}

// ---- rounding and arithmetic ----------------------------------------------------

Decimal Decimal::Round(int decimals, RoundingMode mode) const {
    if (decimals < 0 || decimals > MaxScale)
        throw std::out_of_range("Decimal places to round to must be between 0 and 28.");
    if (m_scale <= decimals) return *this;
    const u128 p = kPow10[m_scale - decimals];
    const u128 c = CoefficientOf(*this);
    u128 q = c / p;
    const u128 r = c % p;
    const u128 half = p / 2;
    const bool up = mode == RoundingMode::ToEven ? (r > half || (r == half && (q & 1) != 0)) : r >= half;
    if (up) ++q;
    return MakeDecimal(q, m_negative, decimals);
}

namespace {

// Adds two magnitudes held at the same scale; the first operand's sign wins a tie
// (so 1 - 1 is +0 and -1 + 1 is -0).
Decimal AlignedAdd(u128 c1, bool n1, u128 c2, bool n2, int scale) {
    if (n1 == n2) {
        const u128 sum = c1 + c2;  // both below 2^96
        if (sum <= kMax96) return MakeDecimal(sum, n1, scale);
        const Scaled r = ReduceToFit(U256::From(sum), scale);
        return MakeDecimal(r.coefficient, n1, r.scale);
    }
    if (c1 >= c2) return MakeDecimal(c1 - c2, n1, scale);
    return MakeDecimal(c2 - c1, n2, scale);
}

Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
    const bool na = a.IsNegative();
    const bool nb = b.IsNegative() != negateB;
    const u128 ca = CoefficientOf(a), cb = CoefficientOf(b);
    if (a.Scale() == b.Scale()) return AlignedAdd(ca, na, cb, nb, a.Scale());

    // The operand with fewer decimals (p) is scaled up to the other's scale (o).
    const bool aFirst = a.Scale() < b.Scale();
    const u128 cp = aFirst ? ca : cb, co = aFirst ? cb : ca;
    const bool np = aFirst ? na : nb, no = aFirst ? nb : na;
    const int scale = aFirst ? b.Scale() : a.Scale();
    const int shift = scale - (aFirst ? a.Scale() : b.Scale());
    if (cp == 0) return MakeDecimal(co, no, scale);
    if (cp <= kMax96 / kPow10[shift]) return AlignedAdd(cp * kPow10[shift], np, co, no, scale);

    // The scaled operand exceeds 96 bits (so it outweighs the other): exact sum, then fit.
    U256 big = U256::Mul(cp, kPow10[shift]);
    if (np == no)
        big.Add(U256::From(co));
    else
        big.Sub(U256::From(co));
    const Scaled r = ReduceToFit(big, scale);
    return MakeDecimal(r.coefficient, np, r.scale);
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, false);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, true);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    int scale = a.Scale() + b.Scale();
    const bool negative = a.IsNegative() != b.IsNegative();
    const u128 ca = CoefficientOf(a), cb = CoefficientOf(b);
    // A product whose value is zero, exactly or once rounded to 28 decimals,
    // keeps the scales' sum capped at 28, as any other product does.
    if (ca == 0 || cb == 0) return MakeDecimal(0, negative, std::min(scale, Decimal::MaxScale));
    if (ca <= 0xFFFFFFFFu && cb <= 0xFFFFFFFFu) {
        // Small operands take a short path: a product below 2^64 with more than
        // 47 decimals is below half a unit of the 28th and rounds to zero.
        auto p = static_cast<std::uint64_t>(ca * cb);
        if (scale > Decimal::MaxScale) {
            if (scale > Decimal::MaxScale + 19) return MakeDecimal(0, negative, Decimal::MaxScale);
            const auto pw = static_cast<std::uint64_t>(kPow10[scale - Decimal::MaxScale]);
            std::uint64_t q = p / pw;
            const std::uint64_t r = p % pw;
            if (r > pw / 2 || (r == pw / 2 && (q & 1) != 0)) ++q;
            p = q;
            scale = Decimal::MaxScale;
        }
        return MakeDecimal(p, negative, scale);
    }
    const U256 product = U256::Mul(ca, cb);
    if (product.Fits96() && scale <= Decimal::MaxScale) return MakeDecimal(product.Low128(), negative, scale);
    const Scaled r = ReduceToFit(product, scale);
    return MakeDecimal(r.coefficient, negative, r.scale);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    const u128 cb = CoefficientOf(b);
    if (cb == 0) throw DivideByZeroError();
    const bool negative = a.IsNegative() != b.IsNegative();
    int s = a.Scale() - b.Scale();  // the natural scale of the quotient
    const u128 ca = CoefficientOf(a);
    u128 q = ca / cb;
    u128 r = ca % cb;

    if (r == 0) {
        // Exact at the natural scale: keep it (brought up to 0 when negative).
        for (; s < 0; ++s) {
            q *= 10;
            if (q > kMax96) ThrowDecimalOverflow();
        }
        return MakeDecimal(q, negative, s);
    }

    // Inexact: take further digits while the scale stays within 28 and the
    // coefficient within 96 bits, then round half to even and drop trailing zeros.
    for (;;) {
        if (r == 0 ? s >= 0 : s >= Decimal::MaxScale) break;
        const int n = Decimal::MaxScale - s < 9 ? Decimal::MaxScale - s : 9;
        const u128 t = r * kPow10[n];  // r < cb < 2^96, so below 2^126
        const u128 q2 = q * kPow10[n] + t / cb;
        if (q2 <= kMax96) {
            q = q2;
            r = t % cb;
            s += n;
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const u128 t1 = r * 10;
            const u128 q1 = q * 10 + t1 / cb;
            if (q1 > kMax96) break;
            q = q1;
            r = t1 % cb;
            ++s;
        }
        break;
    }
    if (s < 0) ThrowDecimalOverflow();
    if (r != 0) {
        const u128 twice = r * 2;
        if (twice > cb || (twice == cb && (q & 1) != 0)) {
            ++q;
            if (q > kMax96) {
                if (s == 0) ThrowDecimalOverflow();
                q = q / 10 + 1;  // q was 2^96
                --s;
            }
        }
    }
    while (s > 0 && q % 10 == 0) {
        q /= 10;
        --s;
    }
    return MakeDecimal(q, negative, s);
}

// ---- comparison and hashing ---------------------------------------------------

int Decimal::Compare(const Decimal& a, const Decimal& b) noexcept {
    const bool az = a.IsZero(), bz = b.IsZero();
    if (az && bz) return 0;
    const int sa = az ? 0 : (a.m_negative ? -1 : 1);
    const int sb = bz ? 0 : (b.m_negative ? -1 : 1);
    if (sa != sb) return sa < sb ? -1 : 1;

    u128 ca = CoefficientOf(a), cb = CoefficientOf(b);
    int magnitude;
    if (a.m_scale == b.m_scale) {
        magnitude = ca < cb ? -1 : (ca > cb ? 1 : 0);
    } else if (a.m_scale < b.m_scale) {
        const u128 p = kPow10[b.m_scale - a.m_scale];
        if (ca > kMaxU128 / p)
            magnitude = 1;
        else {
            ca *= p;
            magnitude = ca < cb ? -1 : (ca > cb ? 1 : 0);
        }
    } else {
        const u128 p = kPow10[a.m_scale - b.m_scale];
        if (cb > kMaxU128 / p)
            magnitude = -1;
        else {
            cb *= p;
            magnitude = ca < cb ? -1 : (ca > cb ? 1 : 0);
        }
    }
    return sa < 0 ? -magnitude : magnitude;
}

std::size_t Decimal::Hash() const noexcept {
    if (IsZero()) return 0;
    u128 c = CoefficientOf(*this);
    int s = m_scale;
    while (s > 0 && (c & 1) == 0 && c % 10 == 0) {
        c /= 10;
        --s;
    }
    std::uint64_t h = static_cast<std::uint64_t>(c) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(c >> 64) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= (static_cast<std::uint64_t>(s) << 1) | (m_negative ? 1u : 0u);
    h *= 0xFF51AFD7ED558CCDull;
    return static_cast<std::size_t>(h ^ (h >> 33));
}

// ---- text -----------------------------------------------------------------------

namespace {

// Decimal digits of a value below 2^128 into out; returns the count.
int WriteDigits(u128 v, char* out) {
    constexpr std::uint64_t k1e19 = 10000000000000000000ull;
    if (v <= std::numeric_limits<std::uint64_t>::max()) {
        return static_cast<int>(std::to_chars(out, out + 40, static_cast<std::uint64_t>(v)).ptr - out);
    }
    const u128 high = v / k1e19;
    const auto low = static_cast<std::uint64_t>(v % k1e19);
    int n = WriteDigits(high, out);
    char tmp[20];
    const int ln = static_cast<int>(std::to_chars(tmp, tmp + 20, low).ptr - tmp);
    std::memset(out + n, '0', static_cast<std::size_t>(19 - ln));
    std::memcpy(out + n + 19 - ln, tmp, static_cast<std::size_t>(ln));
    return n + 19;
}

}  // namespace

std::string Decimal::ToString() const {
    char digits[48];
    const int n = WriteDigits(CoefficientOf(*this), digits);
    const bool sign = m_negative && !IsZero();
    std::string out;
    out.reserve(static_cast<std::size_t>(n + m_scale + 3));
    if (sign) out.push_back('-');
    if (m_scale == 0) {
        out.append(digits, static_cast<std::size_t>(n));
    } else if (n <= m_scale) {
        out.append("0.");
        out.append(static_cast<std::size_t>(m_scale - n), '0');
        out.append(digits, static_cast<std::size_t>(n));
    } else {
        out.append(digits, static_cast<std::size_t>(n - m_scale));
        out.push_back('.');
        out.append(digits + (n - m_scale), static_cast<std::size_t>(m_scale));
    }
    return out;
}

namespace {

// The number text broken into significant digits and a decimal exponent, as
// value = 0.d1d2d3... * 10^exponent. Only the digits that can reach the
// coefficient (29) plus the rounding digit are kept; the rest only matter as
// "some non-zero digit follows".
struct DigitText {
    static constexpr int kKept = 32;
    char digits[kKept];
    int count = 0;
    bool nonZeroTail = false;
    int exponent = 0;
    bool negative = false;
};

ParseStatus Convert(const DigitText& t, Decimal& out) {
    if (t.count == 0) {
        // Zero keeps the scale its text gives, within 0..28.
        int scale = -t.exponent;
        if (scale < 0) scale = 0;
        if (scale > Decimal::MaxScale) scale = Decimal::MaxScale;
        out = MakeDecimal(0, t.negative, scale);
        return ParseStatus::Ok;
    }
    if (t.exponent > 29) return ParseStatus::Overflow;

    // Take digits (then zeros for the rest of the integer part) while the scale
    // stays within 28 and the coefficient within 96 bits.
    // c * 10 + digit stays within 96 bits while c < kTenth, or c == kTenth and digit <= 5.
    constexpr u128 kTenth = kMax96 / 10;
    int idx = 0;
    int e = t.exponent;
    // The first 18 digits always fit 64 bits: short texts stay off 128-bit arithmetic.
    std::uint64_t head = 0;
    for (int taken = 0; taken < 18; ++taken) {
        const bool haveDigit = idx < t.count;
        if (!(e > 0 || (haveDigit && e > -Decimal::MaxScale))) break;
        head = head * 10 + static_cast<std::uint64_t>(haveDigit ? t.digits[idx] : 0);
        if (haveDigit) ++idx;
        --e;
    }
    u128 c = head;
    for (;;) {
        const bool haveDigit = idx < t.count;
        if (!(e > 0 || (haveDigit && e > -Decimal::MaxScale))) break;
        const int digit = haveDigit ? t.digits[idx] : 0;
        if (c >= kTenth && (c > kTenth || digit > 5)) break;
        c = c * 10 + static_cast<u128>(digit);
        if (haveDigit) ++idx;
        --e;
    }
    if (idx < t.count) {
        const int next = t.digits[idx];
        bool up = next > 5;
        if (next == 5) {
            bool tail = t.nonZeroTail;
            for (int i = idx + 1; i < t.count && !tail; ++i) tail = t.digits[i] != 0;
            up = tail || (c & 1) != 0;
        }
        if (up) {
            ++c;
            if (c > kMax96) {
                c = (kMax96 + 1) / 10 + 1;  // 2^96 / 10 rounded: one digit fewer
                ++e;
            }
        }
    }
    if (e > 0) return ParseStatus::Overflow;
    if (e <= -(Decimal::MaxScale + 1)) {
        out = MakeDecimal(0, t.negative, Decimal::MaxScale);
        return ParseStatus::Ok;
    }
    out = MakeDecimal(c, t.negative, -e);
    return ParseStatus::Ok;
}

// plain: the save-record form (optional '-', digits, one optional '.').
ParseStatus ParseText(std::string_view s, bool plain, Decimal& out) {
    std::size_t i = 0, n = s.size();
    if (!plain) {
        while (i < n && IsAsciiWhite(s[i])) ++i;
        while (n > i && IsAsciiWhite(s[n - 1])) --n;
    }
    DigitText t;
    if (i < n && (s[i] == '-' || (!plain && s[i] == '+'))) {
        t.negative = s[i] == '-';
        ++i;
    }
    bool sawDigit = false, sawPoint = false, nonZero = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            if (c != '0' || nonZero) {
                nonZero = true;
                if (t.count < DigitText::kKept)
                    t.digits[t.count++] = static_cast<char>(c - '0');
                else if (c != '0')
                    t.nonZeroTail = true;
                if (!sawPoint) ++t.exponent;
            } else if (sawPoint) {
                --t.exponent;  // a leading zero after the point
            }
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit) return ParseStatus::Malformed;
    if (!plain && i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        if (j < n && s[j] >= '0' && s[j] <= '9') {
            int e = 0;
            for (; j < n && s[j] >= '0' && s[j] <= '9'; ++j)
                if (e < 100000) e = e * 10 + (s[j] - '0');
            t.exponent += negativeExponent ? -e : e;
            i = j;
        }
    }
    if (i != n) return ParseStatus::Malformed;
    // Trailing zeros count for the scale ("1.50" has scale 2); past the kept
    // digits they no longer can, since 28 decimals or 96 bits come first.
    return Convert(t, out);
}

}  // namespace

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    Decimal d;
    if (ParseText(text, false, d) != ParseStatus::Ok) return std::nullopt;
    return d;
}

std::optional<Decimal> Decimal::TryParsePlain(std::string_view text) {
    Decimal d;
    if (ParseText(text, true, d) != ParseStatus::Ok) return std::nullopt;
    return d;
}

Decimal Decimal::Parse(std::string_view text) {
    Decimal d;
    switch (ParseText(text, false, d)) {
        case ParseStatus::Ok:
            return d;
        case ParseStatus::Overflow:
            throw OverflowError("Value was either too large or too small for a Decimal: \"" +
                                std::string(text) + "\"");
        case ParseStatus::Malformed:
            break;
    }
    throw FormatError("Input string was not in a correct format for a Decimal: \"" + std::string(text) +
                      "\"");
}

}  // namespace platform
