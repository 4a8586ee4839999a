/*
 * Keeps the chosen colour, storing it before listeners run so CurrentColor already matches the
 * event.
 */
#include "platform/ui/ColorPicker.h"

namespace platform {

void ColorPicker::SetColor(const Color& color) {
    if (color == m_color) return;
    m_color = color;
    onValueChanged.Invoke(m_color);
}

void ColorPicker::Fields(FieldVisitor& v) {
    v("color", m_color);
    v("onValueChanged", onValueChanged);
}

}  // namespace platform
