#pragma once
// One user property that remembers the last value it sent and sends a new
// one only when it differs. A value offered while analytics cannot take it
// (no manager, or not initialized) is refused with the manager's log and not
// remembered, so it is sent once analytics is ready. Main thread.
//
// T is a 32-bit or 64-bit integer (decimal text), a float or double (the
// invariant general text) or a text (unchanged).

#include <cstdint>
#include <string>
#include <utility>

#include "services/analytics/AnalyticsManager.h"

namespace Morvane::AnalyticsSystem {

std::string UserPropertyText(std::int32_t value);
std::string UserPropertyText(std::int64_t value);
std::string UserPropertyText(float value);
std::string UserPropertyText(double value);
std::string UserPropertyText(const std::string& value);
// `text` padded on the left with `paddingChar` to `totalWidth` characters.
std::string PadLeft(std::string text, int totalWidth, char paddingChar);

template <class T>
class UserProperty {
public:
    UserProperty(std::string name, T currentValue)
        : m_name(std::move(name)), m_lastValue(std::move(currentValue)) {}

    const std::string& name() const { return m_name; }
    const T& LastValue() const { return m_lastValue; }

    void SetIfChanged(const T& currentValue) {
        if (currentValue == m_lastValue) return;
        Send(currentValue, UserPropertyText(currentValue));
    }
    void SetIfChanged_PadLeft(const T& currentValue, int totalWidth) {
        SetIfChanged_PadLeft(currentValue, totalWidth, ' ');
    }
    void SetIfChanged_PadLeft(const T& currentValue, int totalWidth, char paddingChar) {
        if (currentValue == m_lastValue) return;
        Send(currentValue, PadLeft(UserPropertyText(currentValue), totalWidth, paddingChar));
    }

private:
    void Send(const T& currentValue, const std::string& text) {
        const bool ready = AnalyticsManager::IsInitialized();
        AnalyticsManager::SetUserProperty(m_name, text);
        if (ready) m_lastValue = currentValue;
    }

    std::string m_name;
    T m_lastValue;
};

}  // namespace Morvane::AnalyticsSystem
