#pragma once
// The simulated remote-configuration service. Calls: "Keys", "GetValue",
// "FetchAsync" (argument: the expiration in ticks; Ok value: null for a
// success, or {"status": "Failure", "reason": "Throttled"}), "Info",
// "ActivateAsync". While a fetch is unanswered, Info says Pending. Settings:
// {"values": {"key": value, ...}} are the server's values; the clock of the
// cache expiration is the steady clock unless a test sets one.

#include <functional>
#include <map>
#include <optional>

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/remoteconfig/RemoteConfigSdk.h"

namespace platform::sdk {

class SimulatedRemoteConfigSdk final : public RemoteConfigSdk, public SimulatedSdk {
public:
    SimulatedRemoteConfigSdk()
        : SimulatedSdk("remoteConfig", {"FetchAsync", "ActivateAsync", "GetValue", "Keys", "Info"},
                       {"values"}) {}
    static SimulatedRemoteConfigSdk& Get();

    std::vector<std::string> Keys() override;
    ConfigValue GetValue(const std::string& key) override;
    Task FetchAsync(TimeSpan cacheExpiration) override;
    ConfigInfo Info() override;
    TaskOf<bool> ActivateAsync() override;

    // The server's values, as texts (a JSON number or bool becomes its text).
    void SetServerValues(std::map<std::string, std::string> values);
    // Seconds of the clock that ages the cache (default: the engine's virtual
    // time under the virtual clock, else the machine's steady clock).
    void SetClock(std::function<double()> seconds);
    // How many fetches reached the server (not served from the cache).
    int serverFetchCount() const;

protected:
    void Configure(const nlohmann::json& settings) override;
    void ResetState() override;

private:
    double Now() const;
    std::map<std::string, std::string> m_server, m_fetched, m_active;
    ConfigInfo m_info;
    int m_pending = 0;
    int m_serverFetches = 0;
    std::optional<double> m_lastSuccess;
    std::function<double()> m_clock;
};

}  // namespace platform::sdk
