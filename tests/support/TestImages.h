#pragma once
// Small images made by the tests themselves (libpng and libjpeg writers), and
// copies with a header that claims a huge size.

#include <cstdint>
#include <vector>

namespace testsupport {

// A width x height image; pixel (x, y) is (x*40, y*40, 128, 255) in RGBA.
std::vector<std::uint8_t> MakePng(int width, int height);
std::vector<std::uint8_t> MakeJpeg(int width, int height);
// The same image with its header rewritten to claim width x height (the
// PNG header's checksum is kept valid, so only the size is wrong).
std::vector<std::uint8_t> WithPngSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                      std::uint32_t height);
std::vector<std::uint8_t> WithJpegSize(std::vector<std::uint8_t> jpeg, std::uint16_t width,
                                       std::uint16_t height);

}  // namespace testsupport
