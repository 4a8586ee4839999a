#pragma once
// A UI element that shows a texture directly (no sprite), through a UV
// rectangle of it. Main thread.

#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public MaskedGraphic {
public:
    Texture* texture() const { return m_texture.Lock(); }
    void set_texture(const Texture* t) {
        m_texture = t;
        MarkMaterialDirty();
    }
    const Rect& uvRect() const { return m_uvRect; }
    void set_uvRect(const Rect& r) {
        m_uvRect = r;
        MarkMeshDirty();
    }
    Texture* mainTexture() const override;
    void Fields(FieldVisitor& v) override;

private:
    Ref<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace platform
