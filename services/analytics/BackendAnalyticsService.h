#pragma once
// The analytics back end over the backend SDK's analytics: ready once the
// backend bootstrap has succeeded, when it switches collection on (a failed
// bootstrap faults its start). One parameter goes out with its own type (a
// float widened to double); several go out as an array of 64-bit integers,
// doubles and texts. A value of another type drops the event for this back
// end (info log). Main thread.

#include "services/analytics/AnalyticsService.h"

namespace Morvane::AnalyticsSystem::BackendAnalyticsService {

class BackendAnalyticsService : public AnalyticsService {
public:
    std::shared_ptr<RxSystem::WaitToken<>> Initialize() override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const ParameterObject& parameter) override;
    void LogEvent(const std::string& eventName, const std::vector<ParameterObject>& listParameter) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
};

}  // namespace Morvane::AnalyticsSystem::BackendAnalyticsService
