// Decoding downloaded image bytes: valid images give their size and pixels;
// truncated, foreign or oversized input gives a clear reason and no crash.

#include <gtest/gtest.h>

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

}  // namespace
