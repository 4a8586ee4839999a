// Base64: decoding is strict, so an accepted text is the canonical encoding of
// its bytes once the skipped white space is taken out; and any bytes encode to
// a text that decodes back to them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/crypto/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = platform::Base64Decode(text)) {
        std::string canonical;
        for (char c : text)
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') canonical += c;
        FUZZ_CHECK(platform::Base64Encode(*decoded) == canonical);
    }
    const std::string encoded = platform::Base64Encode(std::span(data, size));
    const auto back = platform::Base64Decode(encoded);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->size() == size && std::equal(back->begin(), back->end(), data));
    return 0;
}
