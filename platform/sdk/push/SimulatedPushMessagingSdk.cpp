/*
 * Keeps token handlers and message handlers in two maps and calls them when an event is simulated.
 * Registrations and removals pass through TakeOrThrow first, then change their map under m_mutex.
 * SimulateToken and SimulateMessage give Deliver a callback that copies the handlers under that
 * lock and calls them after releasing it. A token set by Configure waits until AddTokenReceived
 * sends it on.
 */
#include "platform/sdk/push/SimulatedPushMessagingSdk.h"

#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {

PushMessagingSdk& PushMessagingSdk::Instance() {
    return SdkSlot<PushMessagingSdk>::Get(SimulatedPushMessagingSdk::Get());
}
void PushMessagingSdk::Install(std::shared_ptr<PushMessagingSdk> sdk) {
    SdkSlot<PushMessagingSdk>::Install(std::move(sdk));
}

SimulatedPushMessagingSdk& SimulatedPushMessagingSdk::Get() {
    static SimulatedPushMessagingSdk sdk;
    return sdk;
}

int SimulatedPushMessagingSdk::AddTokenReceived(std::function<void(const TokenReceivedEventArgs&)> handler) {
    // A throw here leaves the handler unregistered and the start token still waiting.
    TakeOrThrow("AddTokenReceived", {});
    std::optional<std::string> startToken;
    int id;
    {
        std::lock_guard lock(m_mutex);
        // One counter serves both maps, so a token id given to RemoveMessageReceived matches
        // nothing there.
        id = m_nextId++;
        m_tokenHandlers[id] = std::move(handler);
        // Taken out under the lock, so only one registration gets the token; the next finds
        // nullopt.
        startToken = std::exchange(m_startToken, std::nullopt);
    }
    // Sent after the lock is released, because the delivered callback takes m_mutex itself.
    if (startToken) SimulateToken(*startToken, m_startTokenDelivery);
    return id;
}

void SimulatedPushMessagingSdk::RemoveTokenReceived(int id) {
    TakeOrThrow("RemoveTokenReceived", {std::int32_t{id}});
    std::lock_guard lock(m_mutex);
    m_tokenHandlers.erase(id);
}

int SimulatedPushMessagingSdk::AddMessageReceived(
    std::function<void(const MessageReceivedEventArgs&)> handler) {
    TakeOrThrow("AddMessageReceived", {});
    std::lock_guard lock(m_mutex);
    int id = m_nextId++;
    m_messageHandlers[id] = std::move(handler);
    return id;
}

void SimulatedPushMessagingSdk::RemoveMessageReceived(int id) {
    TakeOrThrow("RemoveMessageReceived", {std::int32_t{id}});
    std::lock_guard lock(m_mutex);
    m_messageHandlers.erase(id);
}

void SimulatedPushMessagingSdk::SimulateToken(std::string token, Delivery delivery) {
    Deliver(delivery, [this, token = std::move(token)] {
        std::vector<std::function<void(const TokenReceivedEventArgs&)>> handlers;
        {
            // The calls below run on this copy without the lock, so a handler may add or remove
            // handlers; one removed after the copy is still called this time.
            std::lock_guard lock(m_mutex);
            for (auto& [id, h] : m_tokenHandlers) handlers.push_back(h);
        }
        for (auto& h : handlers) h(TokenReceivedEventArgs{token});
    });
}

void SimulatedPushMessagingSdk::SimulateMessage(PushMessage message, Delivery delivery) {
    Deliver(delivery, [this, message = std::move(message)] {
        std::vector<std::function<void(const MessageReceivedEventArgs&)>> handlers;
        {
            std::lock_guard lock(m_mutex);
            for (auto& [id, h] : m_messageHandlers) handlers.push_back(h);
        }
        for (auto& h : handlers) h(MessageReceivedEventArgs{message});
    });
}

void SimulatedPushMessagingSdk::Configure(const nlohmann::json& settings) {
    if (!settings.contains("token")) return;
    if (!settings["token"].is_string()) throw std::invalid_argument("\"token\" must be a text");
    Delivery delivery;
    if (settings.contains("tokenDelivery")) delivery = ParseCallScript(settings["tokenDelivery"]).delivery;
    std::lock_guard lock(m_mutex);
    m_startToken = settings["token"].get<std::string>();
    m_startTokenDelivery = delivery;
}

// m_nextId keeps counting, so an id from before the reset cannot remove a handler added after it.
void SimulatedPushMessagingSdk::ResetState() {
    std::lock_guard lock(m_mutex);
    m_tokenHandlers.clear();
    m_messageHandlers.clear();
    m_startToken.reset();
    m_startTokenDelivery = {};
}

}  // namespace platform::sdk
