#pragma once
// One number formatted with a numeric format string in the invariant
// culture ("." decimal point, "," groups of three, "-" sign, "%", "‰", "¤"),
// following the runtime whose save files use the 15-digit double text:
// - A double is first taken to 15 significant digits (a float to 7), a decimal
//   and an integer with all their digits; then the format rounds half away from
//   zero: 0.125 with "0.00" is "0.13", 2.5 with "0" is "3", -2.5 is "-3".
// - Standard formats: C, D, E, F, G, N, P, R, X with an optional precision
//   ("F2", "N0", "D3"; at most two digits: a letter and more digits throws
//   FormatError); "" and "G" are the default text (G15 for a double, G7 for
//   a float, the scale-keeping text for a decimal); R is the shortest text that
//   reads back to the same double or float.
// - Anything else is a custom format: 0 # . , % ‰ E0 E+0 E-0, 'quoted' and
//   "quoted" literals, \ escapes, and up to three ';' sections (positive,
//   negative, zero).
// - A value that rounds to zero prints without a minus sign.
// NaN and the infinities print "NaN", "Infinity", "-Infinity" whatever the format.
// A standard format that does not apply (D or X of a double, R of an integer,
// an unknown letter) throws FormatError. Pure and thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/values/Decimal.h"

namespace platform {

// `bits` (8, 16, 32 or 64) is the width of the original integer type, used by
// X to print a negative value in its own two's complement width (-1 of a 32-bit
// int is "FFFFFFFF").
std::string FormatInteger(std::int64_t value, std::string_view format, int bits = 64);
std::string FormatUnsigned(std::uint64_t value, std::string_view format, int bits = 64);
// A whole number of any size given as its decimal text ('-' then digits, as an
// arbitrary-precision integer writes itself); X does not apply. Text of another
// form throws FormatError.
std::string FormatIntegerText(std::string_view decimalText, std::string_view format);
std::string FormatDouble(double value, std::string_view format);
std::string FormatFloat(float value, std::string_view format);
std::string FormatDecimal(const Decimal& value, std::string_view format);

}  // namespace platform
