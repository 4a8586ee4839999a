#pragma once
// Small images made by the tests themselves (libpng and libjpeg writers), and
// copies with a header that claims a huge size.

#include <cstdint>
#include <vector>

namespace testsupport {

// A width x height image; pixel (x, y) is (x*40, y*40, 128, 255) in RGBA.
std::vector<std::uint8_t> MakePng(int width, int height);
std::vector<std::uint8_t> MakeJpeg(int width, int height);
// A progressive JPEG without colour subsampling (decoded through a buffer of
// all its coefficients: 6 bytes a pixel).
std::vector<std::uint8_t> MakeProgressiveJpeg(int width, int height);
// The signature and header of `png` followed by the start of a chunk of the
// given type that declares `length` bytes, of which ten are there: 51 bytes.
std::vector<std::uint8_t> WithDeclaredChunk(const std::vector<std::uint8_t>& png, const char type[4],
                                            std::uint32_t length);
// The same image with its header rewritten to claim width x height (the
// PNG header's checksum is kept valid, so only the size is wrong).
std::vector<std::uint8_t> WithPngSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                      std::uint32_t height);
std::vector<std::uint8_t> WithJpegSize(std::vector<std::uint8_t> jpeg, std::uint16_t width,
                                       std::uint16_t height);

}  // namespace testsupport
