#pragma once
// Composite formatting with the invariant culture:
// "{index[,alignment][:format]}" items, "{{" and "}}" for literal braces.
//   Format("{0}/{1:0}", 3.5, 10)           -> "3.5/10"
//   Format("{0:0.00}", 0.125)              -> "0.13"   (halves away from zero)
//   Format("{0,5}|{1,-3}|", 42, "a")       -> "   42|a  |"
// Number formats are those of NumberFormat.h. A double with no format prints its
// 15-significant-digit text (as double.ToString() of the runtime whose save
// files this system reads), a float its 7-digit text, a bool True or False, a
// decimal its scale-keeping text. A bad index or a malformed format string
// throws FormatError naming the problem. Pure and thread-safe.

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/values/Decimal.h"

namespace platform {

// A class type T takes part in composite formatting by providing, in its own
// namespace, `std::string FormatValue(const T& value, std::string_view format)`
// (format is the item's format string, empty when none). BigInteger uses this.
template <class T>
concept CustomFormattable =
    std::is_class_v<T> && !std::same_as<T, Decimal> && !std::convertible_to<const T&, std::string_view> &&
    requires(const T& v, std::string_view f) {
    { FormatValue(v, f) } -> std::convertible_to<std::string>;
};

// One argument of a composite format: a number, a text, a bool, or a value that
// formats itself. Holds a copy of the value.
class FormatArg {
public:
    // Gets the item's format string and returns the text of the value.
    using Formatter = std::function<std::string(std::string_view format)>;

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
        FormatArg(T value) {  // NOLINT(google-explicit-constructor)
        constexpr int bits = static_cast<int>(sizeof(T) * 8);
        if constexpr (std::is_signed_v<T>)
            m_value = Signed{static_cast<std::int64_t>(value), bits};
        else
            m_value = Unsigned{static_cast<std::uint64_t>(value), bits};
    }
    FormatArg(bool value) : m_value(value) {}                    // NOLINT
    FormatArg(char value) : m_value(std::string(1, value)) {}    // NOLINT: a character prints as itself
    FormatArg(double value) : m_value(value) {}                  // NOLINT
    FormatArg(float value) : m_value(value) {}                   // NOLINT
    FormatArg(const Decimal& value) : m_value(value) {}          // NOLINT
    FormatArg(std::string value) : m_value(std::move(value)) {}  // NOLINT
    FormatArg(std::string_view value) : m_value(std::string(value)) {}          // NOLINT
    FormatArg(const char* value) : m_value(std::string(value ? value : "")) {}  // NOLINT: null prints nothing
    template <CustomFormattable T>
    FormatArg(const T& value)  // NOLINT
        : m_value(Formatter([value](std::string_view format) { return FormatValue(value, format); })) {}

    // A value that formats itself through `formatter`.
    static FormatArg Custom(Formatter formatter) { return FormatArg(std::move(formatter), CustomTag{}); }

    // The text of the value under one item's format string (empty: the default text).
    std::string ToString(std::string_view format) const;

private:
    struct CustomTag {};
    FormatArg(Formatter formatter, CustomTag) : m_value(std::move(formatter)) {}
    struct Signed {
        std::int64_t value;
        int bits;  // width of the original type, for hexadecimal text
    };
    struct Unsigned {
        std::uint64_t value;
        int bits;
    };
    std::variant<Signed, Unsigned, double, float, Decimal, std::string, bool, Formatter> m_value;
};

std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::string
    Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return Format(format, std::span<const FormatArg>{});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(list));
    }
}

}  // namespace platform
