/*
 * Answers whether a control may be used, asking its own flag first and the canvas groups only if
 * that allows it.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::Combine(gameObject()).interactable;
}

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", m_interactable);
    v("targetGraphic", targetGraphic);
}

}  // namespace platform
