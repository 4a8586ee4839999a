#pragma once
// A sample of analytics: logs "Mouse Click" with the button (0 or 1) whenever
// the first or second mouse button goes down. Main thread.

#include "platform/core/Behaviour.h"

namespace Morvane::AnalyticsSystem {

class TestAnalyticsSystem : public platform::Behaviour {
public:
    void Update() override;
};

}  // namespace Morvane::AnalyticsSystem
