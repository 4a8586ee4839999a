/*
 * Adapts the MorvaneRx pause and quit streams to plain callbacks. Each subscribe call wraps the
 * stream's handle in a move-only Subscription, whose disposal or destruction ends the delivery.
 */
#include "savegame/storage/LifecycleHooks.h"

#include "reactive/MorvaneRx.h"
#include "reactive/SubscribeExtension.h"

namespace Morvane::SaveGameSystem::LifecycleHooks {

using RxSystem::MorvaneRx;

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far ends before the other one is taken over, otherwise its
        // handler would stay registered with no owner.
        Dispose();
        m_dispose = std::move(other.m_dispose);
        other.m_dispose = nullptr;
    }
    return *this;
}

void Subscription::Dispose() {
    if (m_dispose) {
        // The callback is moved out and the member emptied before the call, so a nested or second
        // Dispose finds nothing to run.
        auto dispose = std::move(m_dispose);
        m_dispose = nullptr;
        dispose();
    }
}

namespace {

Subscription Wrap(RxSystem::DisposablePtr handle) {
    return Subscription([handle] {
        if (handle) handle->Dispose();
    });
}

}  // namespace

Subscription SubscribePause(std::function<void(bool)> handler) {
    return Wrap(
        RxSystem::Subscribe(MorvaneRx::onApplicationPause, [handler](bool paused) { handler(paused); }));
}

Subscription SubscribeQuit(std::function<void()> handler) {
    return Wrap(RxSystem::Subscribe(MorvaneRx::onApplicationQuit, [handler] { handler(); }));
}

void RunOnMainThread(std::function<void()> action) {
    MorvaneRx::RunAction(std::move(action));
}

}  // namespace Morvane::SaveGameSystem::LifecycleHooks
