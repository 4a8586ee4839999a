/*
 * Builds text from a format string in which items such as {0,-8} stand for arguments. One pass
 * over the bytes copies plain characters, reduces doubled braces to single ones and parses each
 * item completely before looking up its argument. FormatArg::ToString turns that argument into
 * text, which is then padded to the item's width. A malformed item or an index without an argument
 * throws FormatError, and the text built so far is dropped.
 */
#include "platform/values/CompositeFormat.h"

#include "platform/values/NumberFormat.h"
#include "platform/values/ValueErrors.h"

namespace platform {

namespace {

// Limits on an item's index and alignment: larger ones are malformed.
constexpr int kIndexLimit = 1000000;
constexpr int kWidthLimit = 1000000;

// Inherits the call operator of each lambda, so std::visit picks one by the type held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The position is a zero-based byte offset, not a character count.
[[noreturn]] void ThrowMalformed(std::string_view format, std::size_t position, std::string_view problem) {
    throw FormatError("Input string was not in a correct format: " + std::string(problem) + " at position " +
                      std::to_string(position) + " of \"" + std::string(format) + "\"");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Width in characters: UTF-8 continuation bytes do not count.
std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    // Example: the bytes C3 A9 count as one character, since A9 & C0 is 80.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// The integer cases pass their bit width along with the value. A bool ignores the format as text
// does, and an empty Formatter gives empty text.
std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(Overloaded{
                          [&](const Signed& v) { return FormatInteger(v.value, format, v.bits); },
                          [&](const Unsigned& v) { return FormatUnsigned(v.value, format, v.bits); },
                          [&](double v) { return FormatDouble(v, format); },
                          [&](float v) { return FormatFloat(v, format); },
                          [&](const Decimal& v) { return FormatDecimal(v, format); },
                          [&](const std::string& v) { return v; },  // a text ignores the format
                          [&](bool v) { return std::string(v ? "True" : "False"); },
                          [&](const Formatter& f) { return f ? f(format) : std::string(); },
                      },
                      m_value);
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    // The list's backing array lives until the call ends, so the span can refer to it without a
    // copy.
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // A guess of 16 bytes per argument to limit reallocation; longer results still grow the
    // string.
    out.reserve(format.size() + 16 * args.size());
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            // Outside an item a closing brace must be doubled: "}}" yields one, a lone one is an
            // error.
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowMalformed(format, i, "unmatched '}'");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }

        // A format item: index, optional alignment, optional format string.
        const std::size_t itemStart = i++;
        // The index must follow the brace directly: "{ 0}" is rejected, while "{0 }" passes
        // because spaces are skipped after the digits.
        if (i >= n || !IsDigit(format[i])) ThrowMalformed(format, i, "expected an argument index after '{'");
        int index = 0;
        for (; i < n && IsDigit(format[i]); ++i) {
            index = index * 10 + (format[i] - '0');
            // Testing after each digit also prevents overflow: the largest value reached is 999999
            // * 10 + 9.
            if (index >= kIndexLimit) ThrowMalformed(format, i, "argument index too large");
        }
        while (i < n && format[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            // The minus sign only selects the side: "{0,-8}" pads on the right to a width of 8.
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) ThrowMalformed(format, i, "expected an alignment after ','");
            for (; i < n && IsDigit(format[i]); ++i) {
                width = width * 10 + (format[i] - '0');
                if (width >= kWidthLimit) ThrowMalformed(format, i, "alignment too large");
            }
            while (i < n && format[i] == ' ') ++i;
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            const std::size_t formatStart = ++i;
            // The format ends at the first '}' and has no escapes, so in "{0:a}}" the second brace
            // is read as a lone one and throws.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') ThrowMalformed(format, i, "'{' inside a format item");
                ++i;
            }
            itemFormat = format.substr(formatStart, i - formatStart);
        }
        // The end must be tested first, as the next check reads format[i]. The error points at the
        // opening brace.
        if (i >= n) ThrowMalformed(format, itemStart, "format item not closed by '}'");
        if (format[i] != '}') ThrowMalformed(format, i, "unexpected character in a format item");
        ++i;

        // Checked after the syntax, so a malformed item is reported as such even if its index is
        // out of range too.
        if (static_cast<std::size_t>(index) >= args.size()) {
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of "
                "the argument list: index " +
                std::to_string(index) + " with " + std::to_string(args.size()) + " argument(s) in \"" +
                std::string(format) + "\"");
        }
        const std::string text = args[static_cast<std::size_t>(index)].ToString(itemFormat);
        const std::size_t chars = CharacterCount(text);
        // The comparison keeps the unsigned subtraction from wrapping. Width 5 with "abc" adds two
        // spaces; width 2 adds none and cuts nothing.
        const std::size_t padding = static_cast<std::size_t>(width) > chars ? width - chars : 0;
        if (!leftAlign) out.append(padding, ' ');
        out += text;
        if (leftAlign) out.append(padding, ' ');
    }
    return out;
}

}  // namespace platform
