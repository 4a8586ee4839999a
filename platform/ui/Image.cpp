/*
 * Draws a sprite as one quad that can be cut to a fraction along either axis. set_fillAmount and
 * Fields both keep m_fillAmount within [0, 1], which BuildMesh relies on. type, fillMethod and
 * fillOrigin are plain fields, so changing them needs a MarkMeshDirty call.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace platform {

void Image::set_fillAmount(float v) {
    float c = std::clamp(v, 0.0f, 1.0f);
    // Compares the clamped value, so setting 1.5 on a full image triggers no rebuild.
    if (c == m_fillAmount) return;
    m_fillAmount = c;
    MarkMeshDirty();
}

Texture* Image::mainTexture() const {
    if (Sprite* s = sprite())
        if (Texture* t = s->texture.Lock()) return t;
    return MaskedGraphic::mainTexture();
}

void Image::Fields(FieldVisitor& v) {
    MaskedGraphic::Fields(v);
    v("sprite", m_sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    v("fillAmount", m_fillAmount);
    // The visitor reaches the field directly, bypassing the setter's clamp.
    m_fillAmount = std::clamp(m_fillAmount, 0.0f, 1.0f);
}

void Image::BuildMesh(MeshBuilder& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (type == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 0) {
            // Position and UV are cut alike, so the texture is cropped, not squeezed: x from 0 to
            // 200 at 0.25 ends at x1 = 50, u1 = 0.25.
            x1 = x0 + (x1 - x0) * m_fillAmount;
            u1 = m_fillAmount;
        } else {
            x0 = x1 - (x1 - x0) * m_fillAmount;
            u0 = 1 - m_fillAmount;
        }
    } else if (type == ImageType::Filled && fillMethod == FillMethod::Vertical) {
        if (fillOrigin == 0) {
            y1 = y0 + (y1 - y0) * m_fillAmount;
            v1 = m_fillAmount;
        } else {
            y0 = y1 - (y1 - y0) * m_fillAmount;
            v0 = 1 - m_fillAmount;
        }
    }
    // Applies to radial fills too: at zero the mesh stays empty.
    if (type == ImageType::Filled && m_fillAmount <= 0) return;
    Color c = color;
    c.a *= canvasRendererAlpha;
    vh.AddUIVertexQuad({UIVertex{{x0, y0, 0}, c, {u0, v0, 0, 0}}, UIVertex{{x0, y1, 0}, c, {u0, v1, 0, 0}},
                        UIVertex{{x1, y1, 0}, c, {u1, v1, 0, 0}}, UIVertex{{x1, y0, 0}, c, {u1, v0, 0, 0}}});
}

}  // namespace platform
