#pragma once
// A slider: a value between a minimum and a maximum, optionally whole numbers,
// with a value-changed event; its fill rectangle shows the normalized value.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class Slider : public Selectable {
public:
    float minValue() const { return m_minValue; }
    void set_minValue(float v);
    float maxValue() const { return m_maxValue; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void set_wholeNumbers(bool v);

    float value() const { return m_value; }
    // Clamped (and rounded when whole numbers); onValueChanged runs when it changes.
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;

    void Fields(FieldVisitor& v) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
};

}  // namespace platform
