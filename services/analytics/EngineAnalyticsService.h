#pragma once
// The analytics back end over the engine's own analytics module: custom
// events with a dictionary of typed values in parameter order. It is ready at
// once and has no user properties. A value of a type the module cannot carry
// drops the event for this back end (info log); a name used twice in one
// event throws, which the manager logs. Main thread.

#include "services/analytics/AnalyticsService.h"

namespace Morvane::AnalyticsSystem::EngineAnalyticsService {

class EngineAnalyticsService : public AnalyticsService {
public:
    std::shared_ptr<RxSystem::WaitToken<>> Initialize() override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const ParameterObject& parameter) override;
    void LogEvent(const std::string& eventName, const std::vector<ParameterObject>& listParameter) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
};

}  // namespace Morvane::AnalyticsSystem::EngineAnalyticsService
