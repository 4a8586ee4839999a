/*
 * Keeps one messaging component alive across scene loads and hooks two logging handlers into the
 * push SDK. Awake settles which component survives, and Start subscribes afterwards. The handlers
 * are free functions that use no component state.
 */
#include "services/backend/CloudMessagingManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/push/PushMessagingSdk.h"

using platform::sdk::MessageReceivedEventArgs;
using platform::sdk::PushMessagingSdk;
using platform::sdk::TokenReceivedEventArgs;

namespace {
// The token is a secret: only its arrival is written.
void OnTokenReceived(const TokenReceivedEventArgs&) {
    platform::Log::Info("Received Registration Token");
}
void OnMessageReceived(const MessageReceivedEventArgs& e) {
    platform::Log::Info("Received a new message from: " + e.message.from);
}
}  // namespace

void CloudMessagingManager::Awake() {
    if (CloudMessagingManager* current = instance.Lock(); current && current != this) {
        // Start and OnDestroy read this flag, so a duplicate neither subscribes nor clears the
        // live instance.
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void CloudMessagingManager::Start() {
    // Without this check, a Start that still reached a duplicate would add the handlers again.
    if (m_duplicate) return;
    PushMessagingSdk& sdk = PushMessagingSdk::Instance();
    sdk.AddTokenReceived(&OnTokenReceived);
    sdk.AddMessageReceived(&OnMessageReceived);
}

void CloudMessagingManager::OnDestroy() {
    if (!m_duplicate && instance.Lock() == this) instance.Reset();
}
