// Date patterns. The first line of the input is a pattern, the rest a text:
// - the text parses against the pattern or is refused;
// - a parsed date formats with the same pattern;
// - any pattern formats a fixed date or throws FormatError.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/values/DateTime.h"
#include "platform/values/ValueErrors.h"

using platform::DateTime;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view pattern = newline == std::string_view::npos ? input : input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    if (const auto parsed = DateTime::TryParseExact(text, pattern)) {
        try {
            (void)parsed->ToString(pattern);
        } catch (const platform::FormatError&) {
            FUZZ_CHECK(!"a pattern that parsed does not format");
        }
    }
    try {
        (void)DateTime::ParseExact(text, pattern);
    } catch (const platform::FormatError&) {
    }
    try {
        const DateTime fixed(2024, 2, 29, 23, 59, 58);
        (void)fixed.ToString(pattern);
        (void)DateTime(DateTime::MaxTicks).ToString(pattern);
        (void)DateTime(std::int64_t{0}).ToString(pattern);
    } catch (const platform::FormatError&) {
    }
    return 0;
}
