// The image decoder on downloaded bytes: any input decodes or is refused with a
// reason, never a crash; what decodes is within the size caps and has exactly
// its pixels' bytes. (Memory: run-fuzz's -rss_limit_mb and -malloc_limit_mb
// catch an input that makes the decoder take far more than the image caps.)

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/media/ImageDecoder.h"

using platform::ImageDecoder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string why;
    const auto image = ImageDecoder::Decode(bytes, &why);
    if (!image) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    FUZZ_CHECK(image->width > 0 && image->height > 0);
    FUZZ_CHECK(image->width <= ImageDecoder::kMaxSide && image->height <= ImageDecoder::kMaxSide);
    FUZZ_CHECK(static_cast<std::int64_t>(image->width) * image->height <= ImageDecoder::kMaxPixels);
    FUZZ_CHECK(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4);
    return 0;
}
