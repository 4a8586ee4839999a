/*
 * Turns a JsonValue tree into text by walking it recursively and appending to one string that the
 * whole walk shares. Write picks the form from the kind, and sends names and strings through
 * AppendString and numbers without an exact integer through AppendNumber. Nothing clears the
 * output, so a caller can add to text it already has.
 */
#include "savegame/record/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace Morvane::SaveGameSystem {

void JsonWriter::AppendNumber(double value, std::string& out) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // to_chars would write minus zero as "-0".
    if (value == 0.0) {  // minus zero too
        out += '0';
        return;
    }
    // Ample room: a sign, 15 digits, a point and an exponent such as e-308 take 22 characters.
    char buffer[40];
    // to_chars is locale-independent and follows %.15g exactly.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // The exponent mark is the only letter in a finite number, so 1e+15 becomes 1E+15 and nothing
    // else changes.
    for (char* p = buffer; p != result.ptr; ++p) out += (*p == 'e') ? 'E' : *p;
}

void JsonWriter::AppendString(const std::string& text, std::string& out) {
    static const char hex[] = "0123456789ABCDEF";
    out += '"';
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters below.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;  // slash and every byte of non-ASCII text unchanged
                }
        }
    }
    out += '"';
}

void JsonWriter::Write(const JsonValue& value, std::string& out) {
    switch (value.Kind()) {
        case JsonKind::Null:
            out += "null";
            break;
        case JsonKind::Bool:
            out += value.BoolValue() ? "true" : "false";
            break;
        case JsonKind::Number:
            // Exact integers must bypass AppendNumber, whose 15 digits would cut a long one. A
            // whole double such as 5.0 is written as "5", so JsonReader reads it back as an exact
            // integer.
            if (value.HasExactInteger())
                out += std::to_string(value.IntegerValue());
            else
                AppendNumber(value.NumberValue(), out);
            break;
        case JsonKind::String:
            AppendString(value.StringValue(), out);
            break;
        case JsonKind::Array: {
            out += '[';
            bool first = true;
            for (const auto& e : value.Elements()) {
                if (!first) out += ',';
                first = false;
                Write(e, out);
            }
            out += ']';
            break;
        }
        case JsonKind::Object: {
            out += '{';
            bool first = true;
            for (const auto& [name, member] : value.Members()) {
                if (!first) out += ',';
                first = false;
                AppendString(name, out);
                out += ':';
                Write(member, out);
            }
            out += '}';
            break;
        }
    }
}

std::string JsonWriter::Write(const JsonValue& value) {
    std::string out;
    Write(value, out);
    return out;
}

}  // namespace Morvane::SaveGameSystem
