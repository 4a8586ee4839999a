#pragma once
// A texture with pixels (8-bit RGBA, rows from the top), made at run time from
// downloaded image bytes. Main thread (it is an engine object).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/ImageDecoder.h"
#include "platform/render/Texture.h"

namespace platform {

class Texture2D : public Texture {
public:
    // A new texture of the current engine (owned by RuntimeAssets).
    static Texture2D* Create(int width, int height);
    static Texture2D* Create(DecodedImage image);

    // Replaces size and pixels with the decoded PNG or JPEG bytes; false (and
    // the texture unchanged, the reason in `error`) when they are not a usable image.
    bool LoadImage(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    const std::vector<std::uint8_t>& GetRawTextureData() const { return m_pixels; }
    // RGBA of one pixel, (0, 0) the top-left corner.
    std::uint32_t GetPixel(int x, int y) const;

private:
    std::vector<std::uint8_t> m_pixels;
};

// A sprite over a region of a texture, owned by RuntimeAssets. `pivot` is
// normalized within the rect.
Sprite* CreateSprite(Texture* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100);

}  // namespace platform
