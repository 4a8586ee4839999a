#pragma once
// The compact record text, byte for byte: no white space, members in order,
// the record escapes, numbers in the 15-significant-digit general form and
// integers as exact digits. Save files depend on this text never changing.

#include <string>

#include "savegame/record/JsonValue.h"

namespace Morvane::SaveGameSystem {

class JsonWriter {
public:
    // Compact text of a value. Thread-safe (no shared state).
    static std::string Write(const JsonValue& value);
    static void Write(const JsonValue& value, std::string& out);

    // The general format with 15 significant digits (like %.15G), culture-invariant:
    // "101", "0.5", "1.10000002384186", "1E+15", "1E-05"; NaN, Infinity, -Infinity; -0 as "0".
    static void AppendNumber(double value, std::string& out);
    // Quoted, escaped string.
    static void AppendString(const std::string& text, std::string& out);
};

}  // namespace Morvane::SaveGameSystem
