#pragma once
// A colour-picker widget: the colour it shows, set by code (the picker's own
// surface is drawn by nothing here, so picking comes from code or tests),
// with a value-changed event.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"

namespace platform {

class ColorPicker : public Behaviour {
public:
    const Color& CurrentColor() const { return m_color; }
    // onValueChanged runs when the colour changes.
    void SetColor(const Color& color);

    Event<Color> onValueChanged;

    void Fields(FieldVisitor& v) override;

private:
    Color m_color = Color::White();
};

}  // namespace platform
