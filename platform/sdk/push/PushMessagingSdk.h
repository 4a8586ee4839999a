#pragma once
// The push-messaging SDK: a registration-token event and a message event.
// Handlers may be called on the SDK's own thread.

#include <functional>
#include <memory>
#include <string>

namespace platform::sdk {

struct PushMessage {
    std::string from;  // the sender
    std::string messageId;
};
struct TokenReceivedEventArgs {
    std::string token;  // a secret: never write it to a log
};
struct MessageReceivedEventArgs {
    PushMessage message;
};

class PushMessagingSdk {
public:
    virtual ~PushMessagingSdk() = default;
    // Adds a handler; returns an id for the remove call.
    virtual int AddTokenReceived(std::function<void(const TokenReceivedEventArgs&)> handler) = 0;
    virtual void RemoveTokenReceived(int id) = 0;
    virtual int AddMessageReceived(std::function<void(const MessageReceivedEventArgs&)> handler) = 0;
    virtual void RemoveMessageReceived(int id) = 0;

    static PushMessagingSdk& Instance();
    static void Install(std::shared_ptr<PushMessagingSdk> sdk);
};

}  // namespace platform::sdk
