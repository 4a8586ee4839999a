// Decoding downloaded image bytes: valid images give their size and pixels;
// truncated, foreign or oversized input gives a clear reason and no crash.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/RuntimeAssets.h"
#include "platform/media/Texture2D.h"
#include "tests/support/TestImages.h"

using namespace platform;
using namespace testsupport;

namespace {

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int width;           // 0: refused
    const char* reason;  // the start of the reason when refused
};

TEST(ImageDecoder, TableOfImagesAndBrokenBytes) {
    const auto png = MakePng(5, 3);
    const auto jpeg = MakeJpeg(16, 8);
    const Case cases[] = {
        {"png", png, 5, ""},
        {"jpeg", jpeg, 16, ""},
        {"png cut in its data", Cut(png, png.size() - 20), 0, "bad PNG: "},
        {"png cut in its header", Cut(png, 20), 0, "bad PNG: "},
        {"jpeg cut in its data", Cut(jpeg, jpeg.size() / 2), 0, "bad JPEG: "},
        {"jpeg cut in its header", Cut(jpeg, 40), 0, "bad JPEG: "},
        {"text", {'<', 'h', 't', 'm', 'l', '>'}, 0, "not a PNG or JPEG image"},
        {"nothing", {}, 0, "not a PNG or JPEG image"},
        {"png claiming 100000 x 100000", WithPngSize(png, 100000, 100000), 0,
         "image too large: 100000x100000"},
        {"png claiming 5000 x 5000", WithPngSize(png, 5000, 5000), 0, "image too large: 5000x5000"},
        {"jpeg claiming 60000 x 60000", WithJpegSize(jpeg, 60000, 60000), 0, "image too large: 60000x60000"},
    };
    for (const Case& c : cases) {
        std::string why;
        std::optional<DecodedImage> image = ImageDecoder::Decode(c.bytes, &why);
        if (c.width) {
            ASSERT_TRUE(image) << c.name << ": " << why;
            EXPECT_EQ(image->width, c.width) << c.name;
            EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4)
                << c.name;
        } else {
            EXPECT_FALSE(image) << c.name;
            EXPECT_EQ(why.rfind(c.reason, 0), 0u) << c.name << ": " << why;
        }
    }
}

TEST(ImageDecoder, PixelsComeOutAsRgbaRowsFromTheTop) {
    Engine engine;
    Texture2D* texture = Texture2D::Create(0, 0);
    ASSERT_TRUE(texture->LoadImage(MakePng(5, 3)));
    EXPECT_EQ(texture->width, 5);
    EXPECT_EQ(texture->height, 3);
    EXPECT_EQ(texture->GetPixel(0, 0), 0x000080FFu);
    EXPECT_EQ(texture->GetPixel(4, 2), (160u << 24) | (80u << 16) | 0x80FFu);
    // A failed load leaves the texture as it was.
    std::string why;
    EXPECT_FALSE(texture->LoadImage({1, 2, 3}, &why));
    EXPECT_EQ(why, "not a PNG or JPEG image");
    EXPECT_EQ(texture->width, 5);

    Texture2D* fromJpeg = Texture2D::Create(0, 0);
    ASSERT_TRUE(fromJpeg->LoadImage(MakeJpeg(16, 8)));
    // Lossy: red grows to the right, blue stays near 128, alpha is opaque.
    const std::uint32_t left = fromJpeg->GetPixel(1, 0), right = fromJpeg->GetPixel(5, 0);
    EXPECT_LT(left >> 24, right >> 24);
    EXPECT_NEAR(static_cast<int>((right >> 8) & 0xFF), 128, 16);
    EXPECT_EQ(right & 0xFF, 0xFFu);
    EXPECT_EQ(RuntimeAssets::Current().count(), 2u);
}

// A PNG of the given layout written with libpng's full writer; `samples` holds
// each row's bytes as the colour type and depth lay them out.
std::vector<std::uint8_t> WritePng(int width, int height, int colorType, int depth, bool interlaced,
                                   const std::vector<std::uint8_t>& samples,
                                   std::vector<png_color> palette = {},
                                   std::vector<png_byte> transparency = {}) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, std::size_t n) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, depth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!transparency.empty())
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>("written by the test");
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    const std::size_t rowBytes = samples.size() / height;
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(samples.data()) + y * rowBytes;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(ImageDecoder, EveryPngLayoutComesOutAsEightBitRgba) {
    struct Layout {
        const char* name;
        std::vector<std::uint8_t> png;
        std::uint32_t first, last;  // RGBA of pixel (0, 0) and of the last pixel
    };
    const Layout layouts[] = {
        {"grey", WritePng(2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {10, 20, 30, 40}), 0x0A0A0AFFu, 0x282828FFu},
        {"grey and alpha", WritePng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {10, 99, 40, 7}), 0x0A0A0A63u,
         0x28282807u},
        {"rgb, 16 bits",
         WritePng(1, 2, PNG_COLOR_TYPE_RGB, 16, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 0x010305FFu,
         0x07090BFFu},
        {"palette with transparency, 2 bits",
         WritePng(4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {0x1B},
                  {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}}, {0, 128}),
         0xFF000000u, 0x090909FFu},
        {"rgba, interlaced",
         WritePng(3, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, true,
                  [] {
                      std::vector<std::uint8_t> v(36);
                      for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint8_t>(i * 7);
                      return v;
                  }()),
         0x00070E15u, 0xE0E7EEF5u},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        ASSERT_FALSE(l.png.empty());
        std::string why;
        std::optional<DecodedImage> image = ImageDecoder::Decode(l.png, &why);
        ASSERT_TRUE(image) << why;
        ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
        const auto rgbaAt = [&](std::size_t i) {
            return (std::uint32_t{image->rgba[i]} << 24) | (std::uint32_t{image->rgba[i + 1]} << 16) |
                   (std::uint32_t{image->rgba[i + 2]} << 8) | image->rgba[i + 3];
        };
        EXPECT_EQ(rgbaAt(0), l.first);
        EXPECT_EQ(rgbaAt(image->rgba.size() - 4), l.last);
    }
}

// ThreadSanitizer keeps shadow memory for every touched byte (about four
// times the application's), so the child's peak grows that much more there; a
// 2 GiB allocation still fails every bound.
#if defined(__SANITIZE_THREAD__)
constexpr long kMemoryScale = 5;
#else
constexpr long kMemoryScale = 1;
#endif

// Decodes in a child process and reports the growth of its peak memory (in
// MiB) and the reason of a refusal, so a decoder that takes memory before it
// fails shows it even when the memory is handed back.
struct Measured {
    bool decoded = false;
    long peakGrowthMiB = -1;
    std::string why;
};

Measured DecodeInChild(const std::vector<std::uint8_t>& bytes) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        std::string why;
        const bool decoded = ImageDecoder::Decode(bytes, &why).has_value();
        getrusage(RUSAGE_SELF, &after);
        const std::string report = std::to_string(decoded) + " " +
                                   std::to_string((after.ru_maxrss - before.ru_maxrss) / 1024) + " " + why;
        (void)!write(fds[1], report.data(), report.size());
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Measured m;
    if (!WIFEXITED(status) || report.empty()) return m;
    const std::size_t a = report.find(' '), b = report.find(' ', a + 1);
    m.decoded = report[0] == '1';
    m.peakGrowthMiB = std::stol(report.substr(a + 1, b - a - 1));
    m.why = report.substr(b + 1);
    return m;
}

TEST(ImageDecoder, AncillaryChunksDeclaringHugeLengthsAreRefusedWithoutTakingTheMemory) {
    const auto png = MakePng(5, 3);
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "iCCP", "eXIf", "abCd"}) {
        SCOPED_TRACE(type);
        const auto bytes = WithDeclaredChunk(png, type, 0x7ffffff0u);
        ASSERT_EQ(bytes.size(), 51u);
        const Measured m = DecodeInChild(bytes);
        EXPECT_FALSE(m.decoded);
        EXPECT_EQ(m.why.rfind("bad PNG: ", 0), 0u) << m.why;
        EXPECT_GE(m.peakGrowthMiB, 0) << "the child did not report";
        EXPECT_LT(m.peakGrowthMiB, 32 * kMemoryScale) << m.why;
    }
}

TEST(ImageDecoder, ProgressiveJpegWorkingMemoryStaysWithinTheImageCaps) {
    // A small progressive image decodes as a baseline one does.
    const auto small = MakeProgressiveJpeg(16, 8);
    std::string why;
    std::optional<DecodedImage> image = ImageDecoder::Decode(small, &why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(image->width, 16);
    // A header claiming the largest allowed size: its coefficient buffer would
    // be larger than the biggest decoded image, so it is refused from the header.
    Measured m = DecodeInChild(WithJpegSize(small, 4096, 4096));
    EXPECT_FALSE(m.decoded);
    EXPECT_EQ(m.why, "image too large: progressive 4096x4096 needs 96 MiB of coefficients");
    EXPECT_GE(m.peakGrowthMiB, 0) << "the child did not report";
    EXPECT_LT(m.peakGrowthMiB, 16 * kMemoryScale);
    // Half of it is allowed (48 MiB of coefficients); the missing data is found
    // before the 32 MiB of pixels are taken.
    m = DecodeInChild(WithJpegSize(small, 4096, 2048));
    EXPECT_FALSE(m.decoded);
    EXPECT_EQ(m.why.rfind("bad JPEG: ", 0), 0u) << m.why;
    EXPECT_GE(m.peakGrowthMiB, 0) << "the child did not report";
    EXPECT_LT(m.peakGrowthMiB, 60 * kMemoryScale);
}

}  // namespace
