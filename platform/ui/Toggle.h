#pragma once
// A toggle: an on/off state shown by its checkmark graphic, with a
// value-changed event. A click flips it when it is interactable.

#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Toggle : public Selectable {
public:
    bool isOn() const { return m_isOn; }
    // onValueChanged runs when the state changes.
    void set_isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    // Flips the state; refused (false) when hidden or not interactable.
    bool Click();

    Event<bool> onValueChanged;
    Ref<Graphic> graphic;  // the checkmark

    void Fields(FieldVisitor& v) override;
    void OnEnable() override { UpdateGraphic(); }

private:
    void Set(bool v, bool notify);
    void UpdateGraphic();
    bool m_isOn = true;
};

}  // namespace platform
