/*
 * Implements the integer by building a cpp_int inside the object's raw bytes and forwarding the
 * arithmetic to it. The compiler sees only bytes, so lifetimes are managed by hand: construction
 * places one cpp_int, assignment works on the living one, and the destructor ends it. Functions
 * that return a new value mostly start from the Tag constructor, which leaves the storage empty,
 * and must fill it with placement new before anything else touches it.
 */
#include "platform/values/BigInteger.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/values/ValueErrors.h"

namespace platform {
namespace {

using Int = boost::multiprecision::cpp_int;

}  // namespace

// The storage must fit a cpp_int exactly as the header promises.
static_assert(sizeof(Int) <= 32 && alignof(Int) <= 16, "cpp_int no longer fits BigInteger's inline storage");

// std::launder is needed because a pointer to the byte array does not itself point to the cpp_int
// placed there. Valid only while that object is alive.
#define BIG(x) (*std::launder(reinterpret_cast<Int*>((x).m_storage)))
#define CBIG(x) (*std::launder(reinterpret_cast<const Int*>((x).m_storage)))

BigInteger::BigInteger() {
    new (m_storage) Int();
}

// For storage that holds no cpp_int yet; on a living one, placement new would skip its destructor.
void BigInteger::InitSigned(std::int64_t value) {
    new (m_storage) Int(value);
}
void BigInteger::InitUnsigned(std::uint64_t value) {
    new (m_storage) Int(value);
}

BigInteger::BigInteger(double value) {
    // Checked before anything is built: when a constructor throws, the destructor does not run.
    if (!std::isfinite(value))
        throw OverflowError("Value was either too large or too small for a BigInteger.");
    // cpp_int converts a double exactly after truncation toward zero.
    new (m_storage) Int(std::trunc(value));
}

BigInteger::~BigInteger() {
    // A large cpp_int owns heap memory, which the byte array would not release by itself.
    BIG(*this).~Int();
}
BigInteger::BigInteger(const BigInteger& other) {
    new (m_storage) Int(CBIG(other));
}
// The source keeps a living cpp_int after the move, so its own destructor still has one to end.
BigInteger::BigInteger(BigInteger&& other) noexcept {
    new (m_storage) Int(std::move(BIG(other)));
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
    BIG(*this) = CBIG(other);
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    if (this != &other) BIG(*this) = std::move(BIG(other));
    return *this;
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    auto isWhite = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0, end = text.size();
    while (begin < end && isWhite(text[begin])) ++begin;
    while (end > begin && isWhite(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // Rejects empty or blank text and a sign with no digits after it.
    if (begin == end) return std::nullopt;
    // Accumulate 18 digits at a time into a word, then fold it in.
    BigInteger result;
    Int& r = BIG(result);
    std::uint64_t chunk = 0;
    // Ten to the number of digits waiting in `chunk`. Twenty digits fold in as eighteen with scale
    // 10^18, then two with scale 100.
    std::uint64_t scale = 1;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        chunk = chunk * 10 + static_cast<unsigned>(c - '0');
        scale *= 10;
        // 10^18 still fits in 64 bits, so neither word can overflow before it is folded in.
        if (scale == 1'000'000'000'000'000'000ULL) {
            r = r * scale + chunk;
            chunk = 0;
            scale = 1;
        }
    }
    // A scale of 1 means no digits are waiting, as after exactly eighteen.
    if (scale > 1) r = r * scale + chunk;
    if (negative) r = -r;
    return result;
}

BigInteger BigInteger::Parse(std::string_view text) {
    if (auto value = TryParse(text)) return std::move(*value);
    throw FormatError("The value could not be parsed.");
}

std::string BigInteger::ToString() const {
    return CBIG(*this).str();
}

int BigInteger::Sign() const {
    return CBIG(*this).sign();
}

BigInteger BigInteger::Abs(const BigInteger& value) {
    // The default constructor would already place a zero here, and building over it would skip
    // that zero's destructor.
    BigInteger result(Tag{});
    new (result.m_storage) Int(boost::multiprecision::abs(CBIG(value)));
    return result;
}

BigInteger BigInteger::Pow(const BigInteger& value, int exponent) {
    // Must come before the cast, which would turn -1 into a huge unsigned exponent.
    if (exponent < 0) throw std::out_of_range("The exponent must be zero or positive.");
    BigInteger result(Tag{});
    new (result.m_storage) Int(boost::multiprecision::pow(CBIG(value), static_cast<unsigned>(exponent)));
    return result;
}

BigInteger::operator double() const {
    return CBIG(*this).convert_to<double>();
}

BigInteger::operator std::int64_t() const {
    // The range is tested at full precision before narrowing: 2^63 exceeds kMax and returns 2^63 -
    // 1.
    const Int& v = CBIG(*this);
    static const Int kMax(std::numeric_limits<std::int64_t>::max());
    static const Int kMin(std::numeric_limits<std::int64_t>::min());
    if (v > kMax) return std::numeric_limits<std::int64_t>::max();
    if (v < kMin) return std::numeric_limits<std::int64_t>::min();
    return v.convert_to<std::int64_t>();
}

namespace {
[[noreturn]] void ThrowDivideByZero() {
    throw DivideByZeroError();
}
}  // namespace

// Defines one operator per use. Division and remainder are written out below because they need a
// zero check first.
#define BIG_BINARY(op)                                                 \
    BigInteger operator op(const BigInteger& a, const BigInteger& b) { \
        BigInteger result(BigInteger::Tag{});                          \
        new (result.m_storage) Int(CBIG(a) op CBIG(b));                \
        return result;                                                 \
    }
BIG_BINARY(+)
BIG_BINARY(-)
BIG_BINARY(*)
#undef BIG_BINARY

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    // Tested here so that callers get this library's error type instead of the one Boost would
    // throw.
    if (b.IsZero()) ThrowDivideByZero();
    BigInteger result(BigInteger::Tag{});
    new (result.m_storage) Int(CBIG(a) / CBIG(b));
    return result;
}

// Example: -7 / 2 is -3, so -7 % 2 is -1, and -3 * 2 + -1 gives -7 back.
BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    if (b.IsZero()) ThrowDivideByZero();
    BigInteger result(BigInteger::Tag{});
    new (result.m_storage) Int(CBIG(a) % CBIG(b));
    return result;
}

BigInteger BigInteger::operator-() const {
    BigInteger result(Tag{});
    new (result.m_storage) Int(-CBIG(*this));
    return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    BIG(*this) += CBIG(other);
    return *this;
}
BigInteger& BigInteger::operator-=(const BigInteger& other) {
    BIG(*this) -= CBIG(other);
    return *this;
}
BigInteger& BigInteger::operator*=(const BigInteger& other) {
    BIG(*this) *= CBIG(other);
    return *this;
}
BigInteger& BigInteger::operator/=(const BigInteger& other) {
    if (other.IsZero()) ThrowDivideByZero();
    BIG(*this) /= CBIG(other);
    return *this;
}
BigInteger& BigInteger::operator%=(const BigInteger& other) {
    if (other.IsZero()) ThrowDivideByZero();
    BIG(*this) %= CBIG(other);
    return *this;
}

bool operator==(const BigInteger& a, const BigInteger& b) {
    return CBIG(a) == CBIG(b);
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    // Only the sign of compare's result counts, so it is mapped to an ordering by sign.
    const int c = CBIG(a).compare(CBIG(b));
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

#undef BIG
#undef CBIG

}  // namespace platform
