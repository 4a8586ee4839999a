/*
 * Plays the social login SDK from scripted answers and keeps the little state a game can see:
 * whether it is initialized, two advertiser switches, the hide callback and the current token.
 * Plain calls go through TakeOrThrow and then read or write that state, while Init and login
 * finish in an answer callback. State is guarded by m_mutex, and the game's callbacks run after
 * the lock is released, so they can call back into the SDK.
 */
#include "platform/sdk/social/SimulatedSocialSdk.h"

#include "platform/core/Engine.h"
#include "platform/sdk/SdkSlot.h"
#include "platform/ui/EventSystem.h"

namespace platform::sdk {

SocialSdk& SocialSdk::Instance() {
    // The simulated SDK is an argument here, so it is constructed on the first call even when
    // another SDK is installed.
    return SdkSlot<SocialSdk>::Get(SimulatedSocialSdk::Get());
}
void SocialSdk::Install(std::shared_ptr<SocialSdk> sdk) {
    SdkSlot<SocialSdk>::Install(std::move(sdk));
}

SimulatedSocialSdk& SimulatedSocialSdk::Get() {
    static SimulatedSocialSdk sdk;
    return sdk;
}

bool SimulatedSocialSdk::IsInitialized() {
    TakeOrThrow("IsInitialized", {});
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

void SimulatedSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideEngine) {
    bool createsEventSystem;
    {
        std::lock_guard lock(m_mutex);
        // Stored when Init is called, not when it is answered, so SimulateHide works before
        // initialization completes. A further Init replaces the callback.
        m_onHide = std::move(onHideEngine);
        createsEventSystem = m_createsEventSystem;
    }
    Engine* engine = Engine::Current();
    // The scene is touched only on the engine's main thread; without an engine, or on another
    // thread, Init goes on without the overlay.
    if (createsEventSystem && engine && engine->IsMainThread()) {
        SceneObject* overlay = engine->CreateObject("EventSystem (social login)");
        overlay->AddComponent<EventSystem>();
        engine->KeepAcrossSceneLoads(overlay);
    }
    AnswerCallback("Init", {}, [this, onInitComplete = std::move(onInitComplete)](const Outcome& outcome) {
        if (outcome.kind != OutcomeKind::Ok) return;
        {
            std::lock_guard lock(m_mutex);
            m_initialized = true;
        }
        if (onInitComplete) onInitComplete();
    });
}

void SimulatedSocialSdk::ActivateApp() {
    TakeOrThrow("ActivateApp", {});
}

void SimulatedSocialSdk::SetAdvertiserIDCollectionEnabled(bool enabled) {
    TakeOrThrow("SetAdvertiserIDCollectionEnabled", {enabled});
    // Comes after TakeOrThrow, so a call that throws leaves the switch as it was.
    std::lock_guard lock(m_mutex);
    m_idCollection = enabled;
}

void SimulatedSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    TakeOrThrow("SetAdvertiserTrackingEnabled", {enabled});
    std::lock_guard lock(m_mutex);
    m_tracking = enabled;
}

bool SimulatedSocialSdk::IsLoggedIn() {
    TakeOrThrow("IsLoggedIn", {});
    std::lock_guard lock(m_mutex);
    return m_current.has_value();
}

std::optional<AccessToken> SimulatedSocialSdk::CurrentAccessToken() {
    TakeOrThrow("CurrentAccessToken", {});
    std::lock_guard lock(m_mutex);
    return m_current;
}

void SimulatedSocialSdk::LogInWithReadPermissions(std::optional<std::vector<std::string>> permissions,
                                                  std::function<void(const LoginResult&)> callback) {
    Arg list;
    // Copied, not moved, because the answer callback needs the same list for the token. With
    // nullopt the argument stays a default Arg, which keeps "no list" apart from an empty list.
    if (permissions) list = *permissions;
    AnswerCallback("LogInWithReadPermissions", {std::move(list)},
                   [this, permissions, callback = std::move(callback)](const Outcome& outcome) {
                       LoginResult result;
                       {
                           std::lock_guard lock(m_mutex);
                           if (outcome.kind == OutcomeKind::Ok) {
                               // The account is read when the answer arrives, so a SetAccount made
                               // between the call and its answer still counts. Without a list the
                               // token's permissions are empty. A canceled or failed login doesn't
                               // touch m_current, so an earlier login stays in force.
                               m_current = AccessToken{m_userId, m_token,
                                                       permissions.value_or(std::vector<std::string>{})};
                               result.accessToken = m_current;
                           } else if (outcome.kind == OutcomeKind::Canceled) {
                               result.cancelled = true;
                           } else {
                               result.error =
                                   outcome.faults.empty() ? "login failed" : outcome.faults.front();
                           }
                       }
                       if (callback) callback(result);
                   });
}

void SimulatedSocialSdk::SetAccount(std::string userId, std::string accessToken) {
    // Changes only what the next login signs in; a token already in m_current keeps its old user.
    std::lock_guard lock(m_mutex);
    m_userId = std::move(userId);
    m_token = std::move(accessToken);
}

void SimulatedSocialSdk::SimulateHide(bool isGameShown, Delivery delivery) {
    std::function<void(bool)> onHide;
    {
        std::lock_guard lock(m_mutex);
        // The callback is picked here, not at delivery: an Init made in between doesn't change who
        // gets this event.
        onHide = m_onHide;
    }
    if (onHide) Deliver(delivery, [onHide, isGameShown] { onHide(isGameShown); });
}

bool SimulatedSocialSdk::advertiserIdCollection() const {
    std::lock_guard lock(m_mutex);
    return m_idCollection;
}

bool SimulatedSocialSdk::advertiserTracking() const {
    std::lock_guard lock(m_mutex);
    return m_tracking;
}

void SimulatedSocialSdk::Configure(const nlohmann::json& settings) {
    std::lock_guard lock(m_mutex);
    // A key that is absent leaves its value unchanged. The contains check must come first, since
    // operator[] on a const json needs an existing key.
    if (settings.contains("createsEventSystem")) {
        if (!settings["createsEventSystem"].is_boolean())
            throw std::invalid_argument("\"createsEventSystem\" must be true or false");
        m_createsEventSystem = settings["createsEventSystem"].get<bool>();
    }
    if (settings.contains("userId")) {
        if (!settings["userId"].is_string()) throw std::invalid_argument("\"userId\" must be a text");
        m_userId = settings["userId"].get<std::string>();
    }
    if (settings.contains("accessToken")) {
        if (!settings["accessToken"].is_string())
            throw std::invalid_argument("\"accessToken\" must be a text");
        m_token = settings["accessToken"].get<std::string>();
    }
}

void SimulatedSocialSdk::ResetState() {
    std::lock_guard lock(m_mutex);
    // These values repeat the member initializers in the header; keep both in step, or a reset SDK
    // will differ from a new one.
    m_initialized = m_idCollection = m_tracking = m_createsEventSystem = false;
    m_onHide = nullptr;
    m_userId = "10000000000001";
    m_token = "simulated-access-token";
    m_current.reset();
}

}  // namespace platform::sdk
