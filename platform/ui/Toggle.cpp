/*
 * Shows the on/off state by setting the graphic's alpha to 1 or 0 before listeners run, so they
 * find it updated; setting the current state again does nothing.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::Set(bool v, bool notify) {
    if (v == m_isOn) return;
    m_isOn = v;
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(m_isOn);
}

bool Toggle::Click() {
    if (!IsActiveAndInteractable()) return false;
    set_isOn(!m_isOn);
    return true;
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Lock()) {
        g->canvasRendererAlpha = m_isOn ? 1.0f : 0.0f;
        g->MarkMeshDirty();
    }
}

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", m_isOn);
    v("graphic", graphic);
    v("onValueChanged", onValueChanged);
}

}  // namespace platform
