/*
 * Switches a label's font and its material together; a null font leaves the shared material as it
 * was.
 */
#include "platform/ui/TextLabel.h"

namespace platform {

void TextLabel::set_font(const FontAsset* f) {
    m_font = f;
    if (f) m_fontSharedMaterial = f->material.Lock();
    MarkAllDirty();
}

void TextLabel::Fields(FieldVisitor& v) {
    MaskedGraphic::Fields(v);
    v("text", m_text);
    v("fontSize", fontSize);
    v("font", m_font);
    v("fontSharedMaterial", m_fontSharedMaterial);
}

}  // namespace platform
