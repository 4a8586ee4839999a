/*
 * Gates each click on the inherited interactability check before any onClick listener runs.
 */
#include "platform/ui/Button.h"

namespace platform {

bool Button::Click() {
    if (!IsActiveAndInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("onClick", onClick);
}

}  // namespace platform
