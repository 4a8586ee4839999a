#pragma once
// The simulated push-messaging SDK. Calls: "AddTokenReceived",
// "RemoveTokenReceived", "AddMessageReceived", "RemoveMessageReceived".
// Events are sent with SimulateToken / SimulateMessage as delivered; the
// settings {"token": "...", "tokenDelivery": {...}} send a token to the first
// token handler (a token is recorded nowhere and never logged).

#include <map>
#include <optional>

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/push/PushMessagingSdk.h"

namespace platform::sdk {

class SimulatedPushMessagingSdk final : public PushMessagingSdk, public SimulatedSdk {
public:
    SimulatedPushMessagingSdk()
        : SimulatedSdk(
              "push",
              {"AddTokenReceived", "RemoveTokenReceived", "AddMessageReceived", "RemoveMessageReceived"},
              {"token", "tokenDelivery"}) {}
    static SimulatedPushMessagingSdk& Get();

    int AddTokenReceived(std::function<void(const TokenReceivedEventArgs&)> handler) override;
    void RemoveTokenReceived(int id) override;
    int AddMessageReceived(std::function<void(const MessageReceivedEventArgs&)> handler) override;
    void RemoveMessageReceived(int id) override;

    // Sends the event to every handler present when it is delivered.
    void SimulateToken(std::string token, Delivery delivery = {});
    void SimulateMessage(PushMessage message, Delivery delivery = {});

protected:
    void Configure(const nlohmann::json& settings) override;
    void ResetState() override;

private:
    int m_nextId = 1;
    std::map<int, std::function<void(const TokenReceivedEventArgs&)>> m_tokenHandlers;
    std::map<int, std::function<void(const MessageReceivedEventArgs&)>> m_messageHandlers;
    std::optional<std::string> m_startToken;
    Delivery m_startTokenDelivery;
};

}  // namespace platform::sdk
