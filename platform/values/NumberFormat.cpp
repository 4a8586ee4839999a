#include "platform/values/NumberFormat.h"

#include <algorithm>
#include <array>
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
    const auto r =
        precision > 0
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

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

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

// ---- custom formats -----------------------------------------------------------
//
// A custom format has up to three sections split by ';' outside quotes and
// escapes: for positive values, negative values and zero. A missing or empty
// section falls back to the first. Formatting one number takes three steps:
// 1. ParseSection turns the chosen section into tokens and the summary of its
//    placeholders that the rounding needs;
// 2. the number is scaled and rounded to the section's placeholders, and a
//    value that rounds to zero moves to the zero section;
// 3. PlaceDigits settles where the number's digits fall against the
//    placeholders, and EmitSection writes the tokens out.

// The ';'-separated parts of a custom format (only the first three count).
struct FormatSections {
    std::array<std::string_view, 3> part;
    int count = 0;

    // The section to use for `index`: the first one when that one is missing
    // or empty.
    int Usable(int index) const { return index < count && !part[index].empty() ? index : 0; }
};

// Length of the quoted text, escape or single character that starts at `i`,
// as the section splitter and the parser both skip it.
std::size_t SkipUnit(std::string_view s, std::size_t i) {
    const char c = s[i];
    if (c == '\'' || c == '"') {
        const std::size_t close = s.find(c, i + 1);
        return close == std::string_view::npos ? s.size() - i : close + 1 - i;
    }
    if (c == '\\') return i + 1 < s.size() ? 2 : 1;
    return 1;
}

FormatSections SplitSections(std::string_view format) {
    FormatSections sections;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < format.size() && sections.count < 3;) {
        if (format[i] == ';') {
            sections.part[static_cast<std::size_t>(sections.count++)] = format.substr(begin, i - begin);
            begin = ++i;
            continue;
        }
        i += SkipUnit(format, i);
    }
    if (sections.count < 3) sections.part[static_cast<std::size_t>(sections.count++)] = format.substr(begin);
    return sections;
}

bool IsPerMilleAt(std::string_view s, std::size_t i) {  // U+2030 in UTF-8
    return i + 2 < s.size() && s[i] == '\xE2' && s[i + 1] == '\x80' && s[i + 2] == '\xB0';
}

// An exponent marker: 'E' or 'e', an optional sign, then at least one '0'.
// Returns its length, or 0 when the text at `i` is not one.
std::size_t ExponentMarkerLength(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j >= s.size() || s[j] != '0') return 0;
    while (j < s.size() && s[j] == '0') ++j;
    return j - i;
}

struct FormatToken {
    enum class Type { Digit, Point, Group, Text, Exponent };
    Type type = Type::Text;
    std::string_view text;      // Text: written as it stands
    char exponentLetter = 'E';  // Exponent: the letter, a '+' for positive exponents,
    bool exponentPlus = false;  // and the fewest exponent digits (at most 10)
    int exponentDigits = 0;
};

FormatToken MakeToken(FormatToken::Type type, std::string_view text = {}) {
    FormatToken t;
    t.type = type;
    t.text = text;
    return t;
}

// One section, read: its tokens and what the placeholders say about the number.
// Placeholder positions count the '0' and '#' placeholders before them.
struct ParsedSection {
    std::vector<FormatToken> tokens;
    int placeholders = 0;     // '0' and '#' together
    int point = -1;           // placeholders before the first '.'; all of them without one
    int firstZero = INT_MAX;  // placeholders before the first '0'
    int lastZeroEnd = 0;      // placeholders up to and including the last '0'
    bool scientific = false;  // the section has an exponent marker
    bool grouped = false;     // ',' between integer placeholders: group separators
    int powerOfTen = 0;       // % (+2), ‰ (+3), and ',' before the point (-3 each)
};

ParsedSection ParseSection(std::string_view s) {
    ParsedSection p;
    int commaAt = -1;  // placeholders before the latest run of integer commas
    int commaRun = 0;  // commas in that run
    const auto text = [&](std::size_t at, std::size_t length) {
        p.tokens.push_back(MakeToken(FormatToken::Type::Text, s.substr(at, length)));
    };
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        switch (c) {
            case '0':
            case '#':
                if (c == '0') {
                    p.firstZero = std::min(p.firstZero, p.placeholders);
                    p.lastZeroEnd = p.placeholders + 1;
                }
                ++p.placeholders;
                p.tokens.push_back(MakeToken(FormatToken::Type::Digit));
                ++i;
                break;
            case '.':
                if (p.point < 0) p.point = p.placeholders;
                p.tokens.push_back(MakeToken(FormatToken::Type::Point));
                ++i;
                break;
            case ',':
                // Commas count only after an integer placeholder. Commas with no
                // placeholder between them form one run; a second run means the
                // earlier one was a group separator.
                if (p.placeholders > 0 && p.point < 0) {
                    if (commaAt == p.placeholders) {
                        ++commaRun;
                    } else {
                        if (commaAt >= 0) p.grouped = true;
                        commaAt = p.placeholders;
                        commaRun = 1;
                    }
                }
                p.tokens.push_back(MakeToken(FormatToken::Type::Group));
                ++i;
                break;
            case '%':
                p.powerOfTen += 2;
                text(i, 1);
                ++i;
                break;
            case '\'':
            case '"': {
                const std::size_t length = SkipUnit(s, i);
                const std::size_t inner = length >= 2 && s[i + length - 1] == c ? length - 2 : length - 1;
                text(i + 1, inner);
                i += length;
                break;
            }
            case '\\':
                if (i + 1 < s.size()) text(i + 1, 1);
                i += SkipUnit(s, i);
                break;
            case 'E':
            case 'e': {
                const std::size_t length = ExponentMarkerLength(s, i);
                if (length == 0) {
                    text(i, 1);
                    ++i;
                } else if (p.scientific) {
                    text(i, length);  // only the first marker shows the exponent
                    i += length;
                } else {
                    p.scientific = true;
                    FormatToken t = MakeToken(FormatToken::Type::Exponent);
                    t.exponentLetter = c;
                    t.exponentPlus = s[i + 1] == '+';
                    const std::size_t zerosAt = (s[i + 1] == '+' || s[i + 1] == '-') ? i + 2 : i + 1;
                    t.exponentDigits = std::min(static_cast<int>(i + length - zerosAt), 10);
                    p.tokens.push_back(t);
                    i += length;
                }
                break;
            }
            default:
                if (IsPerMilleAt(s, i)) {
                    p.powerOfTen += 3;
                    text(i, 3);
                    i += 3;
                } else {
                    text(i, 1);
                    ++i;
                }
                break;
        }
    }
    if (p.point < 0) p.point = p.placeholders;
    if (commaAt >= 0) {
        if (commaAt == p.point)
            p.powerOfTen -= 3 * commaRun;  // "0," divides by a thousand per comma
        else
            p.grouped = true;
    }
    return p;
}

// Scales the number by the section's power of ten and rounds it to the digits
// the placeholders show: all placeholders count as significant digits in
// scientific form, else the fractional ones do.
void RoundToSection(NumberBuffer& nb, const ParsedSection& section) {
    nb.scale += section.powerOfTen;
    const int kept =
        section.scientific ? section.placeholders : nb.scale + section.placeholders - section.point;
    RoundNumber(nb, kept);
}

// Where the digits go. Positions count down from the point: 1 is the units
// place, 0 and below the fraction.
struct DigitPlacement {
    int position = 0;   // position of the next placeholder
    int pending = 0;    // > 0: integer digits beyond the placeholders, all written at the first;
                        // < 0: leading placeholders with no digit of the number
    int zerosFrom = 0;  // integer positions up to this one show '0' without a digit
    int zerosTo = 0;    // fractional positions above this one show '0' without a digit
    int nextGroup = 0;  // the highest position after which a group separator goes; 0 for none
};

DigitPlacement PlaceDigits(const NumberBuffer& nb, const ParsedSection& section) {
    DigitPlacement d;
    const int point = section.point;
    d.zerosFrom = section.firstZero < point ? point - section.firstZero : 0;
    d.zerosTo = section.lastZeroEnd > point ? point - section.lastZeroEnd : 0;
    if (section.scientific) {
        d.position = point;
        d.pending = 0;
    } else {
        d.position = std::max(nb.scale, point);
        d.pending = nb.scale - point;
    }
    if (section.grouped) {
        const int integerDigits = std::max(d.zerosFrom, d.position + std::min(d.pending, 0));
        d.nextGroup = integerDigits > 3 ? (integerDigits - 1) / 3 * 3 : 0;
    }
    return d;
}

class SectionWriter {
public:
    SectionWriter(const NumberBuffer& nb, const ParsedSection& section, DigitPlacement placement)
        : m_nb(nb), m_section(section), m_at(placement) {}

    std::string Write(bool minus) {
        if (minus) m_out.push_back('-');
        for (const FormatToken& t : m_section.tokens) {
            switch (t.type) {
                case FormatToken::Type::Digit:
                    WriteOverflowDigits();
                    WritePlaceholder();
                    break;
                case FormatToken::Type::Point:
                    WriteOverflowDigits();
                    WritePoint();
                    break;
                case FormatToken::Type::Group:
                    break;  // separators follow from the layout, not from where the commas stand
                case FormatToken::Type::Text:
                    m_out.append(t.text);
                    break;
                case FormatToken::Type::Exponent:
                    FormatExponent(m_out, m_nb.digits.empty() ? 0 : m_nb.scale - m_section.point,
                                   t.exponentLetter, t.exponentDigits, t.exponentPlus);
                    break;
            }
        }
        return std::move(m_out);
    }

private:
    char NextDigit() { return m_next < m_nb.digits.size() ? m_nb.digits[m_next++] : '\0'; }

    void WriteDigit(char c) {
        m_out.push_back(c);
        if (m_at.nextGroup > 0 && m_at.position == m_at.nextGroup + 1) {
            m_out.push_back(',');
            m_at.nextGroup -= 3;
        }
    }

    // Integer digits that have no placeholder of their own go before the first one.
    void WriteOverflowDigits() {
        for (; m_at.pending > 0; --m_at.pending, --m_at.position) {
            const char c = NextDigit();
            WriteDigit(c != '\0' ? c : '0');
        }
    }

    void WritePlaceholder() {
        char c = '\0';
        if (m_at.pending < 0) {
            ++m_at.pending;
            if (m_at.position <= m_at.zerosFrom) c = '0';
        } else {
            c = NextDigit();
            if (c == '\0' && m_at.position > m_at.zerosTo) c = '0';
        }
        if (c != '\0') WriteDigit(c);
        --m_at.position;
    }

    // The point shows once, where the fraction starts, when a '0' forces a
    // fractional digit or digits of the number are left for it.
    void WritePoint() {
        if (m_at.position != 0 || m_pointWritten) return;
        const bool digitsLeft = m_section.point < m_section.placeholders && m_next < m_nb.digits.size();
        if (m_at.zerosTo < 0 || digitsLeft) {
            m_out.push_back('.');
            m_pointWritten = true;
        }
    }

    const NumberBuffer& m_nb;
    const ParsedSection& m_section;
    DigitPlacement m_at;
    std::size_t m_next = 0;  // the next digit of the number to write
    bool m_pointWritten = false;
    std::string m_out;
};

std::string FormatCustom(NumberBuffer nb, std::string_view format) {
    const FormatSections sections = SplitSections(format);
    int index = sections.Usable(nb.digits.empty() ? 2 : (nb.negative ? 1 : 0));
    ParsedSection section = ParseSection(sections.part[static_cast<std::size_t>(index)]);
    if (!nb.digits.empty()) {
        RoundToSection(nb, section);
        const int zeroIndex = sections.Usable(2);
        if (nb.digits.empty() && zeroIndex != index) {
            index = zeroIndex;
            section = ParseSection(sections.part[static_cast<std::size_t>(index)]);
        }
    } else {
        nb.negative = false;
        nb.scale = 0;
    }
    // Only the first section shows a sign; the others carry their own text.
    const bool minus = nb.negative && index == 0 && !nb.digits.empty();
    return SectionWriter(nb, section, PlaceDigits(nb, section)).Write(minus);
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
            return FormatStandard(FromFloating(value, p > precision ? extendedPrecision : precision), letter,
                                  p, format, Kind::Double, precision);
        case 'E':
            return FormatStandard(FromFloating(value, p >= precision ? extendedPrecision : precision), letter,
                                  p, format, Kind::Double, precision);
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
    if (nb.scale > static_cast<int>(text.size()))
        text.append(static_cast<std::size_t>(nb.scale) - text.size(), '0');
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
            if (p > static_cast<int>(digits.size()))
                out.append(static_cast<std::size_t>(p) - digits.size(), '0');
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

std::uint64_t WidthMask(int bits) {
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

}  // namespace

std::string FormatInteger(std::int64_t value, std::string_view format, int bits) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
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
