/*
 * Polls the first two mouse buttons on each update and logs one event per press, so pressing both
 * in one frame logs two.
 */
#include "services/sample/TestAnalyticsSystem.h"

#include "platform/core/Input.h"
#include "services/analytics/AnalyticsManager.h"

namespace Morvane::AnalyticsSystem {

void TestAnalyticsSystem::Update() {
    for (std::int32_t button = 0; button < 2; ++button)
        if (platform::Input::Current().GetMouseButtonDown(button))
            AnalyticsManager::LogEvent("Mouse Click", "button", button);
}

}  // namespace Morvane::AnalyticsSystem
