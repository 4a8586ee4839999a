/*
 * Makes textures and sprites that the current engine's RuntimeAssets owns, and reads texture
 * pixels. Both ways to create a texture end in the one taking a DecodedImage, which moves the
 * pixels in and hands ownership over, so callers get a plain pointer. Loading decodes into a
 * temporary first, so size and pixels change together or not at all.
 */
#include "platform/media/Texture2D.h"

#include "platform/media/RuntimeAssets.h"

namespace platform {

Texture2D* Texture2D::Create(int width, int height) {
    DecodedImage blank;
    blank.width = std::max(0, width);
    blank.height = std::max(0, height);
    // Four zero bytes a pixel, so transparent black; a negative side counts as 0 and gives an
    // empty texture.
    blank.rgba.assign(static_cast<std::size_t>(blank.width) * blank.height * 4, 0);
    return Create(std::move(blank));
}

Texture2D* Texture2D::Create(DecodedImage image) {
    auto texture = std::make_unique<Texture2D>();
    texture->width = image.width;
    texture->height = image.height;
    texture->m_pixels = std::move(image.rgba);
    return RuntimeAssets::Current().Add(std::move(texture));
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, std::string* error) {
    std::optional<DecodedImage> image = ImageDecoder::Decode(bytes, error);
    if (!image) return false;
    width = image->width;
    height = image->height;
    m_pixels = std::move(image->rgba);
    return true;
}

std::uint32_t Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    // Red ends in the top byte: bytes 255, 128, 0, 255 give 0xFF8000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

Sprite* CreateSprite(Texture* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    if (texture) sprite->set_name(texture->name());
    return RuntimeAssets::Current().Add(std::move(sprite));
}

}  // namespace platform
