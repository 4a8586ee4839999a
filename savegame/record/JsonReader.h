#pragma once
// A tolerant reader of record text: objects keep their members in text order,
// the unquoted NaN, Infinity and -Infinity read as numbers, integral numbers
// keep their exact 64-bit value, and nesting deeper than a limit is refused so
// that a crafted file cannot exhaust the stack.

#include <stdexcept>
#include <string>
#include <string_view>

#include "savegame/record/JsonValue.h"

namespace Morvane::SaveGameSystem {

// Thrown for text that is not a readable JSON value.
class JsonParseError : public std::runtime_error {
public:
    JsonParseError(const std::string& message, std::size_t offset);
    std::size_t Offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

class JsonReader {
public:
    static constexpr int defaultMaxDepth = 64;

    // Parses one value; white space around it is allowed, anything else after it is an error.
    // An empty or all-white-space text reads as the empty JSON string. Thread-safe.
    static JsonValue Parse(std::string_view text, int maxDepth = defaultMaxDepth);
};

}  // namespace Morvane::SaveGameSystem
