#include "platform/values/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/values/NumberText.h"
#include "platform/values/ValueErrors.h"

namespace platform {

namespace {

enum class Kind { Integer, Double, Float, Decimal };

// A number as significant digits and a decimal exponent:
// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^scale. No digits means zero.
struct NumberBuffer {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

NumberBuffer FromMagnitude(std::uint64_t magnitude, bool negative) {
    NumberBuffer nb;
    nb.negative = negative;
    if (magnitude == 0) return nb;
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    nb.digits.assign(buf, r.ptr);
    nb.scale = static_cast<int>(nb.digits.size());
    return nb;
}

// Digits of a finite floating-point value: `precision` significant digits
// correctly rounded, or the shortest round-trip digits when precision is 0.
template <class F>
NumberBuffer FromFloating(F value, int precision) {
    NumberBuffer nb;
    nb.negative = std::signbit(value);
    if (value == 0) return nb;
    char buf[64];
    const F magnitude = std::fabs(value);
    const auto r = precision > 0
                       ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision - 1)
                       : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const char* p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.') nb.digits.push_back(*p);
    int exponent = 0;
    if (p != r.ptr) {
        ++p;
        if (*p == '+') ++p;
        std::from_chars(p, r.ptr, exponent);
    }
    nb.scale = exponent + 1;
    while (!nb.digits.empty() && nb.digits.back() == '0') nb.digits.pop_back();
    return nb;
}

NumberBuffer FromDecimal(const Decimal& d) {
    NumberBuffer nb;
    nb.negative = d.IsNegative();
    if (d.IsZero()) return nb;
    const std::string text = d.ToString();
    for (char c : text)
        if (c >= '0' && c <= '9') nb.digits.push_back(c);
    const std::size_t firstNonZero = nb.digits.find_first_not_of('0');
    nb.digits.erase(0, firstNonZero);
    nb.scale = static_cast<int>(nb.digits.size()) - d.Scale();
    return nb;
}

// Keeps the digits before position `pos` and rounds half away from zero on the
// next one; trailing zeros go. A result of zero loses its sign.
void RoundNumber(NumberBuffer& nb, int pos) {
    std::string& dig = nb.digits;
    int i = 0;
    const int n = static_cast<int>(dig.size());
    while (i < pos && i < n) ++i;
    if (i == pos && i < n && dig[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && dig[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++dig[static_cast<std::size_t>(i - 1)];
        } else {
            ++nb.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    dig.resize(static_cast<std::size_t>(i));
    if (i == 0) {
        nb.scale = 0;
        nb.negative = false;
    }
}

void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back('-');
        value = -value;
    } else if (positiveSign) {
        out.push_back('+');
    }
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    const int len = static_cast<int>(r.ptr - buf);
    if (len < minDigits) out.append(static_cast<std::size_t>(minDigits - len), '0');
    out.append(buf, r.ptr);
}

// Integer digits, then `decimals` fractional digits, optionally grouped.
void FormatFixed(std::string& out, const NumberBuffer& nb, int decimals, bool groups) {
    const std::string& dig = nb.digits;
    std::size_t idx = 0;
    int digPos = nb.scale;
    if (digPos > 0) {
        std::string integer;
        for (int k = 0; k < digPos; ++k) integer.push_back(idx < dig.size() ? dig[idx++] : '0');
        if (groups) {
            const std::size_t len = integer.size();
            for (std::size_t k = 0; k < len; ++k) {
                if (k > 0 && (len - k) % 3 == 0) out.push_back(',');
                out.push_back(integer[k]);
            }
        } else {
            out += integer;
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out.push_back(idx < dig.size() ? dig[idx++] : '0');
    }
}

void FormatScientific(std::string& out, const NumberBuffer& nb, int decimals, char expChar) {
    const std::string& dig = nb.digits;
    out.push_back(dig.empty() ? '0' : dig[0]);
    std::size_t idx = 1;
    if (decimals > 0) {
        out.push_back('.');
        for (; decimals > 0; --decimals) out.push_back(idx < dig.size() ? dig[idx++] : '0');
    }
    FormatExponent(out, dig.empty() ? 0 : nb.scale - 1, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& nb, int precision, char expChar, bool noScientific) {
    const std::string& dig = nb.digits;
    int digPos = nb.scale;
    bool scientific = false;
    if (!noScientific && (digPos > precision || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    std::size_t idx = 0;
    if (digPos > 0) {
        do {
            out.push_back(idx < dig.size() ? dig[idx++] : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    if (idx < dig.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        while (idx < dig.size()) out.push_back(dig[idx++]);
    }
    if (scientific) FormatExponent(out, nb.scale - 1, expChar, 2, true);
}

[[noreturn]] void ThrowBadSpecifier(std::string_view format) {
    throw FormatError("Format specifier was invalid: \"" + std::string(format) + "\"");
}

// A standard format is a letter with at most two digits of precision. A letter
// followed by more digits throws FormatError: a larger precision is refused
// rather than read as a custom format, and a format string from data can never
// ask for a text of up to a billion digits.
constexpr int kMaxPrecisionDigits = 2;

bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty()) {
        letter = 'G';
        precision = -1;
        return true;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    int p = -1;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
        if (i > kMaxPrecisionDigits) {
            // Only digits may follow for this to be a standard format at all.
            for (std::size_t j = i; j < format.size(); ++j)
                if (format[j] < '0' || format[j] > '9') return false;
            throw FormatError("Format specifier was invalid.");
        }
        p = (p < 0 ? 0 : p * 10) + (format[i] - '0');
    }
    letter = c;
    precision = p;
    return true;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// F, N, E, G, P and C on a number buffer.
std::string FormatStandard(NumberBuffer nb, char letter, int precision, std::string_view format, Kind kind,
                           int defaultGeneralPrecision) {
    std::string out;
    switch (Upper(letter)) {
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            RoundNumber(nb, nb.scale + decimals);
            if (nb.negative) out.push_back('-');
            FormatFixed(out, nb, decimals, Upper(letter) == 'N');
            return out;
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            RoundNumber(nb, decimals + 1);
            if (nb.negative) out.push_back('-');
            FormatScientific(out, nb, decimals, letter == 'e' ? 'e' : 'E');
            return out;
        }
        case 'G': {
            bool noScientific = false;
            int p = precision;
            if (p < 1) {
                if (kind == Kind::Decimal) {
                    noScientific = true;  // keeps the decimal's own digits, trailing zeros included
                    p = static_cast<int>(nb.digits.size());
                } else {
                    p = defaultGeneralPrecision;
                }
            }
            if (!noScientific) RoundNumber(nb, p);
            if (nb.negative && !nb.digits.empty()) out.push_back('-');
            FormatGeneral(out, nb, p, letter == 'g' ? 'e' : 'E', noScientific);
            return out;
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            if (!nb.digits.empty()) nb.scale += 2;
            RoundNumber(nb, nb.scale + decimals);
            if (nb.negative) out.push_back('-');
            FormatFixed(out, nb, decimals, true);
            out += " %";
            return out;
        }
        case 'C': {
            const int decimals = precision < 0 ? 2 : precision;
            RoundNumber(nb, nb.scale + decimals);
            const bool negative = nb.negative;
            out += negative ? "(\xC2\xA4" : "\xC2\xA4";
            FormatFixed(out, nb, decimals, true);
            if (negative) out.push_back(')');
            return out;
        }
        default:
            ThrowBadSpecifier(format);
    }
}

// Start of section `section` (0, 1 or 2) of a custom format; the first section
// when that one is missing or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

bool IsPerMilleAt(std::string_view s, std::size_t i) {  // U+2030 in UTF-8
    return i + 2 < s.size() && s[i] == '\xE2' && s[i + 1] == '\x80' && s[i + 2] == '\xB0';
}

std::string FormatCustom(NumberBuffer nb, std::string_view format) {
    std::size_t section = FindSection(format, nb.digits.empty() ? 2 : (nb.negative ? 1 : 0));
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool scientific, thousandSeps;
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size()) {
            const char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == INT_MAX) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMilleAt(format, src - 1)) {
                        scaleAdjust += 3;
                        src += 2;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;  // "0," divides by 1000
            else thousandSeps = true;
        }
        if (!nb.digits.empty()) {
            nb.scale += scaleAdjust;
            const int pos = scientific ? digitCount : nb.scale + digitCount - decimalPos;
            RoundNumber(nb, pos);
            if (nb.digits.empty()) {
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            nb.negative = false;
            nb.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = std::max(nb.scale, decimalPos);
        adjust = nb.scale - decimalPos;
    }

    // Positions (counted from the decimal point) after which a group separator goes.
    std::vector<int> separators;
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int group = 3; numDigits > group; group += 3) separators.push_back(group);
    }
    int sepIndex = static_cast<int>(separators.size()) - 1;
    const auto maybeSeparator = [&](std::string& out) {
        if (thousandSeps && digPos > 1 && sepIndex >= 0 && digPos == separators[static_cast<std::size_t>(sepIndex)] + 1) {
            out.push_back(',');
            --sepIndex;
        }
    };

    std::string out;
    if (nb.negative && section == 0 && !nb.digits.empty()) out.push_back('-');
    const std::string& dig = nb.digits;
    std::size_t cur = 0;
    bool decimalWritten = false;
    std::size_t src = section;
    while (src < format.size()) {
        const char ch = format[src++];
        if (ch == ';') break;
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: all of them go at the first one.
            while (adjust > 0) {
                out.push_back(cur < dig.size() ? dig[cur++] : '0');
                maybeSeparator(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = cur < dig.size() ? dig[cur++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (c != '\0') {
                    out.push_back(c);
                    maybeSeparator(out);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;  // repeated points are not echoed
                if (lastDigit < 0 || (decimalPos < digitCount && cur < dig.size())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out.push_back(format[src++]);
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out.push_back(format[src++]);
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out.push_back(ch);
                    if (src < format.size()) {
                        if (format[src] == '+' || format[src] == '-') out.push_back(format[src++]);
                        while (src < format.size() && format[src] == '0') out.push_back(format[src++]);
                    }
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < format.size() && format[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                } else {
                    out.push_back(ch);
                    break;
                }
                while (++src < format.size() && format[src] == '0') ++minDigits;
                if (minDigits > 10) minDigits = 10;
                FormatExponent(out, dig.empty() ? 0 : nb.scale - decimalPos, ch, minDigits, positiveSign);
                scientific = false;
                break;
            }
            default:
                out.push_back(ch);
                break;
        }
    }
    return out;
}

template <class F>
std::string NonFinite(F value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// The shortest round-trip digits laid out as the general format with at least
// `minPrecision` digits before exponent form.
template <class F>
std::string FormatRoundTrip(F value, int minPrecision) {
    NumberBuffer nb = FromFloating(value, 0);
    if (nb.digits.empty()) return "0";
    std::string out;
    if (nb.negative) out.push_back('-');
    FormatGeneral(out, nb, std::max(static_cast<int>(nb.digits.size()), minPrecision), 'E', false);
    return out;
}

// Shared by double (15/17 digits) and float (7/9 digits).
template <class F>
std::string FormatBinaryFloat(F value, std::string_view format, int precision, int extendedPrecision) {
    if (!std::isfinite(value)) return NonFinite(value);
    char letter;
    int p;
    if (!ParseStandard(format, letter, p)) return FormatCustom(FromFloating(value, precision), format);
    switch (Upper(letter)) {
        case 'R':
            return FormatRoundTrip(value, precision);
        case 'G':
            return FormatStandard(FromFloating(value, p > precision ? extendedPrecision : precision), letter, p,
                                  format, Kind::Double, precision);
        case 'E':
            return FormatStandard(FromFloating(value, p >= precision ? extendedPrecision : precision), letter, p,
                                  format, Kind::Double, precision);
        case 'F':
        case 'N':
        case 'P':
        case 'C':
            return FormatStandard(FromFloating(value, precision), letter, p, format, Kind::Double, precision);
        default:
            ThrowBadSpecifier(format);
    }
}

// The decimal digits of a whole number held in a buffer ("0" for zero).
std::string IntegerDigits(const NumberBuffer& nb) {
    if (nb.digits.empty()) return "0";
    std::string text = nb.digits;
    if (nb.scale > static_cast<int>(text.size())) text.append(static_cast<std::size_t>(nb.scale) - text.size(), '0');
    return text;
}

// A whole number; `twosComplement` is its bit pattern for X, or null when X does
// not apply.
std::string FormatIntegerBuffer(const NumberBuffer& nb, const std::uint64_t* twosComplement,
                                std::string_view format) {
    char letter;
    int p;
    if (!ParseStandard(format, letter, p)) return FormatCustom(nb, format);
    switch (Upper(letter)) {
        case 'G':
            if (p < 1) {
                std::string out = nb.negative && !nb.digits.empty() ? "-" : "";
                out += IntegerDigits(nb);
                return out;
            }
            return FormatStandard(nb, letter, p, format, Kind::Integer, p);
        case 'D': {
            const std::string digits = IntegerDigits(nb);
            std::string out = nb.negative && !nb.digits.empty() ? "-" : "";
            if (p > static_cast<int>(digits.size())) out.append(static_cast<std::size_t>(p) - digits.size(), '0');
            out += digits;
            return out;
        }
        case 'X': {
            if (!twosComplement) ThrowBadSpecifier(format);
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, *twosComplement, 16);
            if (letter == 'X')
                for (char* c = buf; c != r.ptr; ++c) *c = Upper(*c);
            const int len = static_cast<int>(r.ptr - buf);
            std::string out;
            if (p > len) out.append(static_cast<std::size_t>(p - len), '0');
            out.append(buf, r.ptr);
            return out;
        }
        case 'F':
        case 'N':
        case 'E':
        case 'P':
        case 'C':
            return FormatStandard(nb, letter, p, format, Kind::Integer, 0);
        default:
            ThrowBadSpecifier(format);
    }
}

std::uint64_t WidthMask(int bits) { return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1; }

}  // namespace

std::string FormatInteger(std::int64_t value, std::string_view format, int bits) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::uint64_t pattern = static_cast<std::uint64_t>(value) & WidthMask(bits);
    return FormatIntegerBuffer(FromMagnitude(magnitude, negative), &pattern, format);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format, int bits) {
    const std::uint64_t pattern = value & WidthMask(bits);
    return FormatIntegerBuffer(FromMagnitude(value, false), &pattern, format);
}

std::string FormatIntegerText(std::string_view text, std::string_view format) {
    NumberBuffer nb;
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '-') {
        nb.negative = true;
        digits.remove_prefix(1);
    }
    if (digits.empty()) throw FormatError("Not an integer text: \"" + std::string(text) + "\"");
    for (char c : digits)
        if (c < '0' || c > '9') throw FormatError("Not an integer text: \"" + std::string(text) + "\"");
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string_view::npos) {
        nb.digits.assign(digits.substr(first));
        nb.scale = static_cast<int>(nb.digits.size());
    }
    return FormatIntegerBuffer(nb, nullptr, format);
}

std::string FormatDouble(double value, std::string_view format) {
    if (format.empty() || format == "G") return FormatDoubleG15(value);
    return FormatBinaryFloat(value, format, 15, 17);
}

std::string FormatFloat(float value, std::string_view format) {
    if (format.empty() || format == "G") return FormatFloatG7(value);
    return FormatBinaryFloat(value, format, 7, 9);
}

std::string FormatDecimal(const Decimal& value, std::string_view format) {
    char letter;
    int p;
    if (!ParseStandard(format, letter, p)) return FormatCustom(FromDecimal(value), format);
    switch (Upper(letter)) {
        case 'G':
            if (p < 1) return value.ToString();
            [[fallthrough]];
        case 'F':
        case 'N':
        case 'E':
        case 'P':
        case 'C':
            return FormatStandard(FromDecimal(value), letter, p, format, Kind::Decimal, 0);
        default:
            ThrowBadSpecifier(format);
    }
}

}  // namespace platform
