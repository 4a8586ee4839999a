#pragma once
// Base of the interactive UI controls (buttons, sliders, toggles, input
// fields): an interactable flag that canvas groups up the hierarchy can veto.

#include "platform/core/Behaviour.h"

namespace platform {

class Graphic;

class Selectable : public Behaviour {
public:
    bool interactable() const { return m_interactable; }
    void set_interactable(bool value) { m_interactable = value; }
    // Own flag and every canvas group above (up to one that ignores its parents) allow interaction.
    bool IsInteractable() const;
    // Active in the hierarchy, enabled and interactable: what a click needs.
    bool IsActiveAndInteractable() const { return isActiveAndEnabled() && IsInteractable(); }

    // The graphic that receives pointer raycasts for this control (may be unset).
    Ref<Graphic> targetGraphic;

    void Fields(FieldVisitor& v) override;

protected:
    bool m_interactable = true;
};

}  // namespace platform
