#include "platform/ui/TextLabel.h"

namespace platform {

void TextLabel::set_font(const FontAsset* f) {
    m_font = f;
    if (f) m_fontSharedMaterial = f->material.Lock();
    SetAllDirty();
}

void TextLabel::Fields(FieldVisitor& v) {
    MaskableGraphic::Fields(v);
    v("text", m_text);
    v("fontSize", fontSize);
    v("font", m_font);
    v("fontSharedMaterial", m_fontSharedMaterial);
}

}  // namespace platform
