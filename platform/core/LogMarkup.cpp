/*
 * Turns colour tags in log text into ANSI escape sequences in one left-to-right pass. A stack
 * keeps what each open tag produced, so that a closing tag can reset the terminal and bring back
 * the colour around it. Tag values go through one parser, which takes hex digits or a name from a
 * fixed table. A value it refuses leaves the tag in the output as plain text, yet the tag still
 * takes a place on the stack, so that its closing tag is paired with it and not with an outer
 * colour.
 */
#include "platform/core/LogMarkup.h"

#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kReset = "\x1b[0m";

struct NamedColour {
    std::string_view name;
    std::string_view sequence;
};

// The colour names the log texts use, with the nearest ANSI colour.
constexpr std::array<NamedColour, 13> kNamedColours{{
    {"black", "\x1b[30m"},
    {"red", "\x1b[31m"},
    {"green", "\x1b[32m"},
    {"yellow", "\x1b[33m"},
    {"orange", "\x1b[33m"},
    {"blue", "\x1b[34m"},
    {"magenta", "\x1b[35m"},
    {"purple", "\x1b[35m"},
    {"cyan", "\x1b[36m"},
    {"white", "\x1b[37m"},
    {"grey", "\x1b[90m"},
    {"gray", "\x1b[90m"},
    {"lime", "\x1b[92m"},
}};

// Gives 0 to 15 for a digit of either case and -1 for anything else, which the caller must test
// before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// The escape sequence of one colour value, or nothing when it is not a colour.
std::optional<std::string> SequenceOf(std::string_view value) {
    // Strips one matching pair of quotes. The size test keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            // Two digits make one channel: "80" gives 8 * 16 + 0 = 128.
            rgb[i] = high * 16 + low;
        }
        // The last two digits must be valid hex but do not reach the sequence, which has only
        // three channels.
        if (hex.size() == 8 && (HexDigit(hex[6]) < 0 || HexDigit(hex[7]) < 0)) return std::nullopt;
        return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
               std::to_string(rgb[2]) + "m";
    }
    for (const NamedColour& colour : kNamedColours) {
        // Equal lengths keep the index below inside the table's name. Those names are lower case,
        // so only the value is lowered.
        if (colour.name.size() != value.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < value.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(value[i])) == colour.name[i];
        if (same) return std::string(colour.sequence);
    }
    return std::nullopt;
}

}  // namespace

std::string RenderLogMarkupAsAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    // The open colour tags, innermost last; an empty entry is a tag left as written.
    std::vector<std::string> open;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, kOpen.size(), kOpen) == 0) {
            const std::size_t end = text.find('>', i + kOpen.size());
            // Without a closing bracket this is no tag, and its characters are copied one by one
            // below.
            if (end != std::string_view::npos) {
                std::optional<std::string> sequence =
                    SequenceOf(text.substr(i + kOpen.size(), end - i - kOpen.size()));
                if (sequence)
                    out += *sequence;
                else
                    out += text.substr(i, end + 1 - i);
                // Must follow the append above, because the string is moved from here.
                open.push_back(sequence ? std::move(*sequence) : std::string());
                i = end + 1;
                continue;
            }
        } else if (text.compare(i, kClose.size(), kClose) == 0 && !open.empty()) {
            const bool rendered = !open.back().empty();
            open.pop_back();
            if (rendered) {
                // The reset drops the outer colour too, so it has to be written again: closing
                // green inside red emits the reset, then red.
                out += kReset;
                // Back to the innermost colour still in force.
                for (auto it = open.rbegin(); it != open.rend(); ++it)
                    if (!it->empty()) {
                        out += *it;
                        break;
                    }
            } else {
                out += kClose;
            }
            i += kClose.size();
            continue;
        }
        out += text[i++];
    }
    // One reset ends however many colours are still open.
    for (const std::string& sequence : open)
        if (!sequence.empty()) {
            out += kReset;
            break;
        }
    return out;
}

}  // namespace platform
