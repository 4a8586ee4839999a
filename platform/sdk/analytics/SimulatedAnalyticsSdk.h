#pragma once
// The simulated analytics SDK: every call is recorded under its own name
// ("SetAnalyticsCollectionEnabled", "LogEvent", "SetUserProperty") with its
// arguments' exact types; a parameter array is recorded as named values.
// A scripted Throw makes the call throw; other outcomes change nothing.

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"

namespace platform::sdk {

class SimulatedAnalyticsSdk final : public AnalyticsSdk, public SimulatedSdk {
public:
    SimulatedAnalyticsSdk()
        : SimulatedSdk("analytics", {"LogEvent", "SetAnalyticsCollectionEnabled", "SetUserProperty"}) {}
    static SimulatedAnalyticsSdk& Get();

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName, std::int32_t value) override;
    void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) override;
    void LogEvent(const std::string& name, const std::string& parameterName, double value) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;

    bool collectionEnabled() const;

protected:
    void ResetState() override;

private:
    bool m_collection = false;
};

}  // namespace platform::sdk
