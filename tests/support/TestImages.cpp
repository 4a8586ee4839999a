/*
 * Encodes a computed colour pattern as PNG or JPEG in memory, and patches finished files so that
 * their headers declare other sizes. Pixels feeds both encoders, and MakeJpegOf serves the
 * baseline and progressive variants. The With... functions work on a copy and rely on fixed PNG
 * offsets or a search for the JPEG frame header, so they expect input laid out as these encoders
 * write it.
 */
#include "tests/support/TestImages.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

// clang-format off
#include <cstddef>
#include <cstdio>  // jpeglib.h uses size_t and FILE without declaring them
#include <jpeglib.h>
// clang-format on

namespace testsupport {
namespace {

// Rows are packed without padding, top row first. The cast keeps the low eight bits, so the
// gradient wraps: x = 7 gives 280, stored as 24.
std::vector<std::uint8_t> Pixels(int width, int height, int channels) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = &p[(static_cast<std::size_t>(y) * width + x) * channels];
            px[0] = static_cast<std::uint8_t>(x * 40);
            px[1] = static_cast<std::uint8_t>(y * 40);
            px[2] = 128;
            if (channels == 4) px[3] = 255;
        }
    return p;
}

// Most significant byte first, as PNG stores its integers: 0x01020304 becomes 01 02 03 04.
void PutBig32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

std::vector<std::uint8_t> MakeJpegOf(int width, int height, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself and leaves it to the caller, hence
    // the free at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Must follow in_color_space, from which the defaults are derived, and precede the quality and
    // progression settings, which it would overwrite.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) {
        jpeg_simple_progression(&info);
        // Full-size colour components: the largest coefficient buffer for its size.
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> pixels = Pixels(width, height, 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &pixels[static_cast<std::size_t>(info.next_scanline) * width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last data and sets the final buffer and size, so the copy has to come after it.
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace

std::vector<std::uint8_t> MakePng(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels = Pixels(width, height, 4);
    png_alloc_size_t size = 0;
    // A null buffer makes libpng only compute the size needed; the second call writes the data.
    // Row stride 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot write the test PNG");
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> MakeJpeg(int width, int height) {
    return MakeJpegOf(width, height, false);
}

std::vector<std::uint8_t> MakeProgressiveJpeg(int width, int height) {
    return MakeJpegOf(width, height, true);
}

std::vector<std::uint8_t> WithDeclaredChunk(const std::vector<std::uint8_t>& png, const char type[4],
                                            std::uint32_t length) {
    // Signature (8) and IHDR (25), then the chunk's length, type and ten bytes of its data.
    std::vector<std::uint8_t> out(png.begin(), png.begin() + 33);
    // 33 bytes kept, plus 4 for the length, 4 for the type and 10 of data, make 51. The length and
    // type are then written over the filler at 33 and 37.
    out.resize(51, 'x');
    PutBig32(out, 33, length);
    std::memcpy(&out[37], type, 4);
    return out;
}

std::vector<std::uint8_t> WithPngSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                      std::uint32_t height) {
    // Signature (8), then the IHDR chunk: length (4), "IHDR", width, height, ..., CRC over type and data.
    PutBig32(png, 16, width);
    PutBig32(png, 20, height);
    // The CRC covers 17 bytes from offset 12: the 4 type bytes and 13 of header data. It is stored
    // right behind them, at 12 + 17 = 29, and must be computed after both sizes are patched.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0L, png.data() + 12, 17));
    PutBig32(png, 29, crc);
    return png;
}

std::vector<std::uint8_t> WithJpegSize(std::vector<std::uint8_t> jpeg, std::uint16_t width,
                                       std::uint16_t height) {
    // Starts behind the two-byte start marker and takes the first FF C0 (baseline) or FF C2
    // (progressive). The bound keeps the writes up to i + 8 inside the file. Height comes before
    // width, high byte first: 300 is stored as 01 2C.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            // SOF: length (2), precision (1), height (2), width (2).
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    throw std::runtime_error("no frame header in the test JPEG");
}

}  // namespace testsupport
