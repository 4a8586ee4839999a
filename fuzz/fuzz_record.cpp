// The save record reader: any text either parses or throws JsonParseError (a
// too-deep nesting included); what parses writes back to text that parses to
// the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "savegame/record/JsonReader.h"
#include "savegame/record/JsonWriter.h"

using Morvane::SaveGameSystem::JsonParseError;
using Morvane::SaveGameSystem::JsonReader;
using Morvane::SaveGameSystem::JsonWriter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string written;
    try {
        written = JsonWriter::Write(JsonReader::Parse(text));
    } catch (const JsonParseError&) {
        return 0;
    }
    std::string again;
    try {
        again = JsonWriter::Write(JsonReader::Parse(written));
    } catch (const JsonParseError&) {
        FUZZ_CHECK(!"written record text does not parse");
    }
    FUZZ_CHECK(again == written);
    return 0;
}
