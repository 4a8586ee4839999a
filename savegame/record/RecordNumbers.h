#pragma once
// Number conversions of the record reader. Every conversion saturates: a value
// beyond the target range gives the nearest end of it, not-a-number gives 0,
// so damaged records can never trigger undefined behaviour.

#include <cstdint>
#include <optional>
#include <string_view>

#include "savegame/record/JsonValue.h"

namespace Morvane::SaveGameSystem::RecordNumbers {

std::int32_t SaturateToInt32(double value);
std::int64_t SaturateToInt64(double value);

// A JSON number's double; a string parsed as a floating-point number
// (surrounding white space, sign, point and exponent allowed); otherwise 0.
double ReadAsDouble(const JsonValue& value);
// A JSON number truncated toward zero (exact for integral numbers); a string
// parsed as integer text (surrounding white space, sign, digits); otherwise 0.
std::int64_t ReadAsInt64(const JsonValue& value);

// Integer text with optional white space around it and an optional sign; saturates.
std::optional<std::int64_t> ParseIntegerText(std::string_view text);
// Floating-point text, invariant culture.
std::optional<double> ParseDoubleText(std::string_view text);

}  // namespace Morvane::SaveGameSystem::RecordNumbers
