/*
 * Holds the value within its limits and shows it by moving the fill's right anchor. The setters
 * funnel through Set, which neither redraws nor notifies when the clamped value equals the current
 * one.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

float Slider::Clamp(float v) const {
    // The limits may be reversed, and std::clamp needs them in order.
    float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    v = std::clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    if (c == m_value) return;
    m_value = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::set_minValue(float v) {
    m_minValue = v;
    Set(m_value, true);
    // Set returns early on an unchanged value, yet the fill still moves: 5 in 0..10 is 0.5, in
    // -10..10 it is 0.75.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    m_maxValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
}

float Slider::normalizedValue() const {
    if (m_maxValue == m_minValue) return 0;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float v) {
    set_value(m_minValue + (m_maxValue - m_minValue) * v);
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect.Lock()) {
        fill->set_anchorMin({0, 0});
        fill->set_anchorMax({normalizedValue(), 1});
    }
}

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("minValue", m_minValue);
    v("maxValue", m_maxValue);
    v("wholeNumbers", m_wholeNumbers);
    v("value", m_value);
    v("fillRect", fillRect);
    v("onValueChanged", onValueChanged);
    // Clamped only once the limits and rounding flag are visited; raises no event.
    m_value = Clamp(m_value);
}

}  // namespace platform
