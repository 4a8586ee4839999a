#pragma once
// The one place where the save storage meets the application's lifecycle: the
// dispatcher's pause and quit streams, and handing an action to the main thread.

#include <functional>
#include <memory>

namespace Morvane::SaveGameSystem::LifecycleHooks {

// Ends one subscription when disposed or destroyed.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : m_dispose(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : m_dispose(std::move(other.m_dispose)) {
        other.m_dispose = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Dispose(); }
    void Dispose();

private:
    std::function<void()> m_dispose;
};

// The handler runs on the main thread when the app is paused (true) or resumed (false).
Subscription SubscribePause(std::function<void(bool)> handler);
// The handler runs on the main thread when the app quits.
Subscription SubscribeQuit(std::function<void()> handler);
// Runs the action on the main thread (at once there, else at its next frame). Any thread.
void RunOnMainThread(std::function<void()> action);

}  // namespace Morvane::SaveGameSystem::LifecycleHooks
