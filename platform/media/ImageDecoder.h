#pragma once
// Decodes PNG and JPEG bytes (libpng, libjpeg) into 8-bit RGBA pixels, rows
// from the top. Bad, truncated or oversized input gives nullopt and a reason,
// never a crash; the size is checked before any pixel memory is taken, an
// ancillary PNG chunk takes at most 1 MiB (text chunks are skipped unread),
// and a progressive JPEG's coefficients at most what the largest image's
// pixels take. Any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

class ImageDecoder {
public:
    // Larger images are refused: a side over this, or more pixels than kMaxPixels.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = 4096LL * 4096LL;

    static std::optional<DecodedImage> Decode(const std::vector<std::uint8_t>& bytes,
                                              std::string* error = nullptr);
    static bool IsPng(const std::vector<std::uint8_t>& bytes);
    static bool IsJpeg(const std::vector<std::uint8_t>& bytes);
};

}  // namespace platform
