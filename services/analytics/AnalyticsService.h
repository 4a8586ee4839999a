#pragma once
// The pluggable back end of analytics: a component listed on the manager's
// object in engine data. The manager calls it only after its own checks;
// a call may throw, which the manager logs. Main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "reactive/WaitToken.h"
#include "services/analytics/ParameterObject.h"

namespace Morvane::AnalyticsSystem {

class AnalyticsService : public platform::Behaviour {
public:
    // Finishes when the back end is ready (faulted when it cannot be).
    virtual std::shared_ptr<RxSystem::WaitToken<>> Initialize() = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const ParameterObject& parameter) = 0;
    virtual void LogEvent(const std::string& eventName,
                          const std::vector<ParameterObject>& listParameter) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
};

}  // namespace Morvane::AnalyticsSystem
