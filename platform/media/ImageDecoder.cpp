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

// Ancillary chunks may take at most this much memory each. Text chunks and
// suggested palettes are read into a buffer of their declared length before
// that limit is applied, so they (which nothing here reads) are skipped unread.
constexpr png_alloc_size_t kMaxPngChunkBytes = 1u << 20;
constexpr int kMaxPngCachedChunks = 128;

struct PngInput {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t at = 0;
    std::string message;
};

void PngRead(png_structp png, png_bytep out, std::size_t count) {
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    if (count > in->bytes->size() - in->at) png_error(png, "read beyond end of data");
    std::memcpy(out, in->bytes->data() + in->at, count);
    in->at += count;
}

[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
    static_cast<PngInput*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Kept apart from the decoding function's locals: after longjmp only
// volatile or untouched objects may be read, so the output lives in the caller.
bool DecodePngInto(const std::vector<std::uint8_t>& bytes, DecodedImage& out, std::string& why) {
    PngInput input{&bytes, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, &PngFail, &PngWarning);
    if (!png) {
        why = "bad PNG: out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    if (!info || setjmp(png_jmpbuf(png))) {
        why = "bad PNG: " + (info ? input.message : std::string("out of memory"));
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &input, &PngRead);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_chunk_cache_max(png, kMaxPngCachedChunks);
    // Chunks the decoder has no use for whose readers allocate what the chunk
    // declares: skipped unread, so a declared length costs no memory.
    static constexpr png_byte kSkipped[] = {'t', 'E', 'X', 't', 0,   'z', 'T', 'X', 't', 0,   'i', 'T', 'X',
                                            't', 0,   's', 'P', 'L', 'T', 0,   'e', 'X', 'I', 'f', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, 5);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!SizeAllowed(width, height, why)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Any colour type and depth to 8-bit RGBA: palettes and low depths
    // expanded, transparency to alpha, 16 bits cut to 8, grey copied to RGB,
    // opaque alpha added where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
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

// A progressive (or otherwise multi-scan) JPEG is decoded through a buffer of
// every component's coefficients, two bytes per sample before subsampling.
// It may take at most what the largest decoded image takes.
constexpr std::int64_t kMaxJpegWorkingBytes = ImageDecoder::kMaxPixels * 4;

bool WorkingMemoryAllowed(const jpeg_decompress_struct& info, std::string& why) {
    if (!jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&info))) return true;
    std::int64_t bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& comp = info.comp_info[c];
        const auto roundUp = [](std::int64_t v, std::int64_t m) { return (v + m - 1) / m * m; };
        bytes += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
                 roundUp(comp.height_in_blocks, comp.v_samp_factor) * DCTSIZE2 *
                 static_cast<std::int64_t>(sizeof(JCOEF));
    }
    if (bytes <= kMaxJpegWorkingBytes) return true;
    why = "image too large: progressive " + std::to_string(info.image_width) + "x" +
          std::to_string(info.image_height) + " needs " + std::to_string((bytes + (1 << 20) - 1) >> 20) +
          " MiB of coefficients";
    return false;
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
    if (!SizeAllowed(info.image_width, info.image_height, why) || !WorkingMemoryAllowed(info, why)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A backstop for what the check above does not foresee: the library
    // fails rather than take more.
    info.mem->max_memory_to_use = static_cast<long>(kMaxJpegWorkingBytes + (16 << 20));
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // A progressive image has been read whole by now: a truncated one fails
    // before the pixels' memory is taken.
    if (error.warned) {
        why = std::string("bad JPEG: ") + error.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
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
        DecodedImage image;
        if (DecodePngInto(bytes, image, why)) out = std::move(image);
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
