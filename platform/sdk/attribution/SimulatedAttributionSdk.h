#pragma once
// The simulated attribution SDK. Calls: "SetHost" (prefix, name), "SendEvent"
// (name, and null or the values as named texts). A Throw makes a call throw.

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/attribution/AttributionSdk.h"

namespace platform::sdk {

class SimulatedAttributionSdk final : public AttributionSdk, public SimulatedSdk {
public:
    SimulatedAttributionSdk() : SimulatedSdk("attribution", {"SendEvent", "SetHost"}) {}
    static SimulatedAttributionSdk& Get();

    void SetHost(const std::string& hostPrefix, const std::string& hostName) override;
    void SendEvent(const std::string& eventName,
                   const std::vector<std::pair<std::string, std::string>>* eventValues = nullptr) override;

    // The host last set ("" before any).
    std::string host() const;

protected:
    void ResetState() override;

private:
    std::string m_host;
};

}  // namespace platform::sdk
