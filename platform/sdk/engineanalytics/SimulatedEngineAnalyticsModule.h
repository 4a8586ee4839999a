#pragma once
// The simulated engine analytics module. Call: "CustomEvent" (the name, and
// the dictionary as named values when given). Ok value: a result name
// (null: Ok); a Throw makes the call throw.

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/engineanalytics/EngineAnalyticsModule.h"

namespace platform::sdk {

class SimulatedEngineAnalyticsModule final : public EngineAnalyticsModule, public SimulatedSdk {
public:
    SimulatedEngineAnalyticsModule() : SimulatedSdk("engineAnalytics", {"CustomEvent"}) {}
    static SimulatedEngineAnalyticsModule& Get();

    AnalyticsResult CustomEvent(const std::string& customEventName) override;
    AnalyticsResult CustomEvent(const std::string& customEventName,
                                const std::vector<NamedValue>& eventData) override;

private:
    AnalyticsResult Answer(std::vector<Arg> args);
};

}  // namespace platform::sdk
