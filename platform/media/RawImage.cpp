/*
 * Picks the texture a raw image draws with and visits its fields.
 */
#include "platform/media/RawImage.h"

namespace platform {

Texture* RawImage::mainTexture() const {
    if (Texture* t = texture()) return t;
    return MaskedGraphic::mainTexture();
}

void RawImage::Fields(FieldVisitor& v) {
    MaskedGraphic::Fields(v);
    v("texture", m_texture);
    // Copied back afterwards, so a visitor can change the rectangle.
    Vector4 r{m_uvRect.x, m_uvRect.y, m_uvRect.width, m_uvRect.height};
    v("uvRect", r);
    m_uvRect = {r.x, r.y, r.z, r.w};
}

}  // namespace platform
