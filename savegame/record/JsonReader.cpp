/*
 * Turns record text into a tree of JsonValue by recursive descent over one cursor, m_pos, which
 * the parse methods share. ParseDocument skips leading space and calls ParseValue, which picks a
 * method from the first character; objects and arrays call ParseValue again for their contents. A
 * method that builds a value is entered with the cursor on its first character and leaves it just
 * past the last one, so the caller can look at the next character directly. A failure throws
 * JsonParseError, which drops the partly built tree.
 */
#include "savegame/record/JsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Morvane::SaveGameSystem {

// The offset is a zero-based byte position, put into the message as well as kept as a number: {"a"
// 1} gives "Expected ':' at offset 5".
JsonParseError::JsonParseError(const std::string& message, std::size_t offset)
    : std::runtime_error(message + " at offset " + std::to_string(offset)), m_offset(offset) {}

namespace {

// Holds the state of one parse. The view does not own the text, so the text must outlive the
// parser, and m_pos is not reset, so one object serves one ParseDocument call.
class Parser {
public:
    Parser(std::string_view text, int maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

    JsonValue ParseDocument() {
        SkipSpace();
        if (m_pos == m_text.size()) return JsonValue::MakeString("");
        JsonValue v = ParseValue(0);
        SkipSpace();
        // A second value is refused, so {} {} fails at offset 3. The text truex fails here too, at
        // offset 4, because its first four letters were taken as a literal.
        if (m_pos != m_text.size()) Fail("Unexpected text after the value");
        return v;
    }

private:
    // Reports the cursor as it stands. The escape code has already stepped over the bad character
    // by then, so its offset is the one after it.
    [[noreturn]] void Fail(const char* message) const { throw JsonParseError(message, m_pos); }

    void SkipSpace() {
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                ++m_pos;
            else
                break;
        }
    }

    // Moves the cursor only on a full match, so a failed try leaves it on the first character for
    // the error offset. Near the end of the text substr returns a shorter or empty view, which
    // cannot match.
    bool TakeLiteral(std::string_view literal) {
        if (m_text.substr(m_pos, literal.size()) == literal) {
            m_pos += literal.size();
            return true;
        }
        return false;
    }

    // The callers skip white space first, since a space here counts as an unexpected character. A
    // misspelt literal such as nul leaves its case by break and reaches the same failure as an
    // unknown character.
    JsonValue ParseValue(int depth) {
        if (m_pos >= m_text.size()) Fail("Unexpected end of text");
        char c = m_text[m_pos];
        switch (c) {
            case '{':
                return ParseObject(depth + 1);
            case '[':
                return ParseArray(depth + 1);
            case '"':
                return JsonValue::MakeString(ParseString());
            case 't':
                if (TakeLiteral("true")) return JsonValue::MakeBool(true);
                break;
            case 'f':
                if (TakeLiteral("false")) return JsonValue::MakeBool(false);
                break;
            case 'n':
                if (TakeLiteral("null")) return JsonValue();
                break;
            case 'N':
                if (TakeLiteral("NaN"))
                    return JsonValue::MakeNumber(std::numeric_limits<double>::quiet_NaN());
                break;
            case 'I':
                if (TakeLiteral("Infinity"))
                    return JsonValue::MakeNumber(std::numeric_limits<double>::infinity());
                break;
            default:
                // The minus also leads to -Infinity, which ParseNumber takes. A leading plus or
                // point is refused.
                if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber();
        }
        Fail("Unexpected character");
    }

    JsonValue ParseObject(int depth) {
        // The outermost bracket has depth 1, so a limit of 64 accepts 64 nested brackets and
        // refuses the 65th, and a limit of 0 accepts only plain values.
        if (depth > m_maxDepth) Fail("Nesting too deep");
        ++m_pos;  // {
        JsonValue obj = JsonValue::MakeObject();
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return obj;
        }
        for (;;) {
            SkipSpace();
            // Also reached after a comma, so the trailing comma in {"a":1,} fails here.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') Fail("Expected a member name");
            std::string name = ParseString();
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') Fail("Expected ':'");
            ++m_pos;
            SkipSpace();
            JsonValue value = ParseValue(depth);
            // Repeated names are all stored, in text order; JsonValue::Find then returns the
            // first.
            obj.Add(std::move(name), std::move(value));
            SkipSpace();
            if (m_pos >= m_text.size()) Fail("Unexpected end of text in an object");
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == '}') {
                ++m_pos;
                return obj;
            }
            Fail("Expected ',' or '}'");
        }
    }

    JsonValue ParseArray(int depth) {
        if (depth > m_maxDepth) Fail("Nesting too deep");
        ++m_pos;  // [
        JsonValue arr = JsonValue::MakeArray();
        SkipSpace();
        // The empty array must be caught before the loop, because ParseValue refuses a closing
        // bracket. For the same reason [1,] fails with "Unexpected character".
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return arr;
        }
        for (;;) {
            SkipSpace();
            arr.Append(ParseValue(depth));
            SkipSpace();
            if (m_pos >= m_text.size()) Fail("Unexpected end of text in an array");
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == ']') {
                ++m_pos;
                return arr;
            }
            Fail("Expected ',' or ']'");
        }
    }

    // Writes one code point as one to four bytes, six bits in each byte after the first: 0x20AC
    // becomes E2 82 AC. ParseString replaces lone surrogates beforehand, so none arrives here.
    static void AppendUtf8(std::uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Expects the cursor just after the u and reads four digits of either case, most significant
    // first. The length test up front lets the loop index without testing again.
    std::uint32_t ParseHex4() {
        if (m_pos + 4 > m_text.size()) Fail("Short \\u escape");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = m_text[m_pos++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                Fail("Bad \\u escape");
        }
        return v;
    }

    // Decodes into a new string, so the result does not depend on m_text. Bytes outside escapes
    // are copied unchanged, with no check that they form valid UTF-8.
    std::string ParseString() {
        ++m_pos;  // opening quote
        std::string out;
        for (;;) {
            if (m_pos >= m_text.size()) Fail("Unterminated string");
            char c = m_text[m_pos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;  // raw control characters are tolerated
                continue;
            }
            if (m_pos >= m_text.size()) Fail("Unterminated escape");
            char e = m_text[m_pos++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = ParseHex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // A high surrogate pairs with a following low one; alone it is replaced.
                        if (m_pos + 6 <= m_text.size() && m_text[m_pos] == '\\' && m_text[m_pos + 1] == 'u') {
                            // Kept so that a second escape which is not a low surrogate can be
                            // given back. The length test above covers all six characters, so
                            // ParseHex4 cannot run short, but a bad digit still fails the whole
                            // parse.
                            std::size_t save = m_pos;
                            m_pos += 2;
                            std::uint32_t low = ParseHex4();
                            if (low >= 0xDC00 && low <= 0xDFFF) {
                                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400
                                // + 0x200 = 0x1F600.
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                            } else {
                                m_pos = save;
                                cp = 0xFFFD;
                            }
                        } else {
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        // A low surrogate with no high one before it names no character, and
                        // encoding it would give invalid UTF-8.
                        cp = 0xFFFD;
                    }
                    AppendUtf8(cp, out);
                    break;
                }
                default:
                    Fail("Unknown escape");
            }
        }
    }

    // Finds the end of the number by hand, then gives that span, minus sign included, to
    // from_chars. Leading zeros pass, so 007 reads as 7.
    JsonValue ParseNumber() {
        std::size_t start = m_pos;
        bool negative = false;
        if (m_text[m_pos] == '-') {
            negative = true;
            ++m_pos;
            if (TakeLiteral("Infinity"))
                return JsonValue::MakeNumber(-std::numeric_limits<double>::infinity());
        }
        std::size_t digitsStart = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos;
        if (m_pos == digitsStart) Fail("Expected digits");
        // A point or an exponent makes the number floating even when its value is whole: 1000
        // keeps an exact integer, while 1e3 and 1000.0 do not.
        bool integral = true;
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            integral = false;
            ++m_pos;
            std::size_t f = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos;
            if (m_pos == f) Fail("Expected fraction digits");
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            integral = false;
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) ++m_pos;
            std::size_t x = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos;
            if (m_pos == x) Fail("Expected exponent digits");
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (integral) {
            std::int64_t exact = 0;
            auto r = std::from_chars(first, last, exact);
            // 9223372036854775808 is one past the maximum, so it falls through to the double. A
            // plain -0 becomes integer 0 and loses its sign, unlike -0.0.
            if (r.ec == std::errc() && r.ptr == last) return JsonValue::MakeInteger(exact);
            // Beyond the 64-bit range: kept as a double.
        }
        double d = 0.0;
        auto r = std::from_chars(first, last, d);
        if (r.ec == std::errc::result_out_of_range) {
            // from_chars leaves the value unset on overflow or underflow; decide by the exponent sign.
            bool tiny = false;
            for (const char* p = first; p != last; ++p)
                if ((*p == 'e' || *p == 'E') && p + 1 != last && p[1] == '-') tiny = true;
            d = tiny ? 0.0 : std::numeric_limits<double>::infinity();
            // The value set above has no sign, so it is put back: -1e400 becomes minus infinity.
            if (negative) d = -d;
        } else if (r.ec != std::errc()) {
            Fail("Bad number");
        }
        return JsonValue::MakeNumber(d);
    }

    std::string_view m_text;
    int m_maxDepth;
    // Index of the next byte to read. It may equal m_text.size() but must not pass it, or substr
    // in TakeLiteral would throw.
    std::size_t m_pos = 0;
};

}  // namespace

JsonValue JsonReader::Parse(std::string_view text, int maxDepth) {
    Parser parser(text, maxDepth);
    return parser.ParseDocument();
}

}  // namespace Morvane::SaveGameSystem
