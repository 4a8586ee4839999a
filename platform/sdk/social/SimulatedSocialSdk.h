#pragma once
// The simulated social SDK. Calls: "IsInitialized", "Init" (Ok: initialized,
// then the completion callback; Fault or Canceled: the failure callback with
// the first fault message or "canceled"; Never: no callback),
// "ActivateApp", "SetAdvertiserIDCollectionEnabled",
// "SetAdvertiserTrackingEnabled", "IsLoggedIn", "CurrentAccessToken",
// "LogInWithReadPermissions" (the list or null; Ok: logged in as the set
// user; Fault: the first message is the login error; Canceled: cancelled).
// Settings: {"userId": "...", "accessToken": "...", "createsEventSystem":
// true}; the token is recorded nowhere and never logged. Like the real SDK's
// login overlay, with "createsEventSystem" an Init made on the main thread
// adds a UI event system of its own, kept across scene loads.

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/social/SocialSdk.h"

namespace platform::sdk {

class SimulatedSocialSdk final : public SocialSdk, public SimulatedSdk {
public:
    SimulatedSocialSdk()
        : SimulatedSdk(
              "social",
              {"Init", "IsInitialized", "ActivateApp", "IsLoggedIn", "LogInWithReadPermissions",
               "CurrentAccessToken", "SetAdvertiserIDCollectionEnabled", "SetAdvertiserTrackingEnabled"},
              {"createsEventSystem", "userId", "accessToken"}) {}
    static SimulatedSocialSdk& Get();

    bool IsInitialized() override;
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideEngine,
              std::function<void(const std::string&)> onInitFailed = nullptr) override;
    void ActivateApp() override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    bool IsLoggedIn() override;
    std::optional<AccessToken> CurrentAccessToken() override;
    void LogInWithReadPermissions(std::optional<std::vector<std::string>> permissions,
                                  std::function<void(const LoginResult&)> callback) override;

    // The account a successful login signs in.
    void SetAccount(std::string userId, std::string accessToken);
    // Calls the hide callback of Init as delivered (false: the SDK covers the game).
    void SimulateHide(bool isGameShown, Delivery delivery = {});
    bool advertiserIdCollection() const;
    bool advertiserTracking() const;

protected:
    void Configure(const nlohmann::json& settings) override;
    void ResetState() override;

private:
    bool m_createsEventSystem = false;
    bool m_initialized = false;
    bool m_idCollection = false;
    bool m_tracking = false;
    std::function<void(bool)> m_onHide;
    std::string m_userId = "10000000000001";
    std::string m_token = "simulated-access-token";
    std::optional<AccessToken> m_current;
};

}  // namespace platform::sdk
