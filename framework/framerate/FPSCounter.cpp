/*
 * Counts Update calls until a half-second deadline of real time has passed, then shows the count
 * divided by 0.5, so 30 calls read as 60.
 */
#include "framework/framerate/FPSCounter.h"

#include "platform/core/Time.h"
#include "platform/ui/TextLabel.h"
#include "platform/values/CompositeFormat.h"

namespace Morvane::Utilities {

void FPSCounter::Start() {
    m_FpsNextPeriod = platform::Time::realtimeSinceStartup() + fpsMeasurePeriod;
    m_Text = GetComponent<platform::TextLabel>();
}

void FPSCounter::Update() {
    ++m_FpsAccumulator;
    if (platform::Time::realtimeSinceStartup() > m_FpsNextPeriod) {
        m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        // Stepping from the old deadline, not from the current time, keeps a late frame from
        // shifting the windows after it.
        m_FpsNextPeriod += fpsMeasurePeriod;
        if (auto* label = m_Text.Lock()) label->set_text(platform::Format(display, m_CurrentFps));
    }
}

}  // namespace Morvane::Utilities
