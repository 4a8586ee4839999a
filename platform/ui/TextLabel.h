#pragma once
// Text labels: the rich label with a font asset and a font material, and the
// basic label with a plain font. Text is state; nothing is laid out.

#include <string>

#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A font of the rich label, with its default material.
class FontAsset : public Asset {
public:
    Ref<Material> material;
    void Fields(FieldVisitor& v) override { v("material", material); }
};

// A font of the basic label.
class Font : public Asset {
public:
    std::int32_t fontSize = 14;
    void Fields(FieldVisitor& v) override { v("fontSize", fontSize); }
};

class TextLabel : public MaskedGraphic {
public:
    const std::string& text() const { return m_text; }
    void set_text(std::string t) {
        m_text = std::move(t);
        MarkMeshDirty();
    }
    float fontSize = 36;

    FontAsset* font() const { return m_font.Lock(); }
    // Also takes the font's default material, as the label's shared material.
    void set_font(const FontAsset* f);
    Material* fontSharedMaterial() const { return m_fontSharedMaterial.Lock(); }
    void set_fontSharedMaterial(const Material* m) {
        m_fontSharedMaterial = m;
        MarkMaterialDirty();
    }

    void Fields(FieldVisitor& v) override;

private:
    std::string m_text;
    Ref<FontAsset> m_font;
    Ref<Material> m_fontSharedMaterial;
};

class Text : public MaskedGraphic {
public:
    const std::string& text() const { return m_text; }
    void set_text(std::string t) {
        m_text = std::move(t);
        MarkMeshDirty();
    }
    Ref<Font> font;
    std::int32_t fontSize = 14;

    void Fields(FieldVisitor& v) override {
        MaskedGraphic::Fields(v);
        v("text", m_text);
        v("font", font);
        v("fontSize", fontSize);
    }

private:
    std::string m_text;
};

}  // namespace platform
