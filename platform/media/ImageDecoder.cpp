#include "platform/media/ImageDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// clang-format off
#include <cstddef>
#include <cstdio>  // jpeglib.h uses size_t and FILE without declaring them
#include <jpeglib.h>
// clang-format on

namespace platform {
namespace {

bool SizeAllowed(std::int64_t width, std::int64_t height, std::string& why) {
    if (width <= 0 || height <= 0) {
        why = "image has no pixels";
        return false;
    }
    if (width > ImageDecoder::kMaxSide || height > ImageDecoder::kMaxSide ||
        width * height > ImageDecoder::kMaxPixels) {
        why = "image too large: " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    return true;
}

std::optional<DecodedImage> DecodePng(const std::vector<std::uint8_t>& bytes, std::string& why) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = std::string("bad PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    if (!SizeAllowed(image.width, image.height, why)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        why = std::string("bad PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {0};
    bool warned = false;
};

void JpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// A warning (such as "Premature end of JPEG file") means the picture is not
// whole: it counts as a failure, so a truncated download never passes.
void JpegMessage(j_common_ptr info, int level) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    if (level < 0 && !e->warned) {
        e->warned = true;
        (*info->err->format_message)(info, e->message);
    }
}

// Kept apart from the decoding function's locals: after longjmp only
// volatile or untouched objects may be read, so the output lives in the caller.
bool DecodeJpegInto(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string& why) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = &JpegFail;
    error.base.emit_message = &JpegMessage;
    if (setjmp(error.jump)) {
        why = std::string("bad JPEG: ") + error.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!SizeAllowed(info.image_width, info.image_height, why)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgba.data() + static_cast<std::size_t>(info.output_scanline) * out.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (error.warned) {
        why = std::string("bad JPEG: ") + error.message;
        return false;
    }
    return true;
}

}  // namespace

bool ImageDecoder::IsPng(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool ImageDecoder::IsJpeg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<DecodedImage> ImageDecoder::Decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
    std::string why;
    std::optional<DecodedImage> out;
    if (IsPng(bytes)) {
        out = DecodePng(bytes, why);
    } else if (IsJpeg(bytes)) {
        DecodedImage image;
        if (DecodeJpegInto(bytes, image, why)) out = std::move(image);
    } else {
        why = "not a PNG or JPEG image";
    }
    if (!out && error) *error = why;
    return out;
}

}  // namespace platform
