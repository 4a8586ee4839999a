// Decimal text and conversions. The first line of the input is a format
// string, the rest the text of a number:
// - the text parses (both forms) or is refused, never anything else, and a
//   parsed value's text parses back to the same value and the same text;
// - the value formats with any format string or throws FormatError;
// - the input's first bytes, as a double and a float, convert or throw
//   OverflowError.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/values/Decimal.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/ValueErrors.h"

using platform::Decimal;

namespace {

void CheckRoundTrip(const Decimal& value) {
    const std::string text = value.ToString();
    const auto back = Decimal::TryParsePlain(text);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == value);
    FUZZ_CHECK(back->ToString() == text);
}

void Format(const Decimal& value, std::string_view format) {
    try {
        (void)platform::FormatDecimal(value, format);
    } catch (const platform::FormatError&) {
    }
}

template <typename F>
void Convert(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(F)) return;
    F value;
    std::memcpy(&value, data, sizeof(F));
    try {
        const Decimal d = std::is_same_v<F, float> ? Decimal::FromFloat(static_cast<float>(value))
                                                   : Decimal::FromDouble(static_cast<double>(value));
        CheckRoundTrip(d);
    } catch (const platform::OverflowError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view format =
        newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);

    if (const auto value = Decimal::TryParse(text)) {
        CheckRoundTrip(*value);
        Format(*value, format);
        (void)value->ToDouble();
        (void)value->ToFloat();
    }
    if (const auto plain = Decimal::TryParsePlain(text)) CheckRoundTrip(*plain);
    try {
        (void)Decimal::Parse(text);
    } catch (const platform::FormatError&) {
    } catch (const platform::OverflowError&) {
    }
    Convert<double>(data, size);
    Convert<float>(data, size);
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        try {
            (void)platform::FormatDouble(d, format);
        } catch (const platform::FormatError&) {
        }
    }
    return 0;
}
