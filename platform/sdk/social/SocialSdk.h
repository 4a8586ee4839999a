#pragma once
// The social-network login SDK: initialization with a completion callback and
// a hide callback, app activation, the advertiser-id and tracking switches,
// login with read permissions and the current access token. Callbacks may
// arrive on any thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

struct AccessToken {
    std::string userId;
    std::string tokenString;  // a secret: never write it to a log
    std::vector<std::string> permissions;
};

struct LoginResult {
    std::string error;  // empty on success
    bool cancelled = false;
    std::optional<AccessToken> accessToken;
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() = 0;
    // `onInitComplete` once initialized; `onHideEngine(isGameShown)` whenever the SDK covers or uncovers the
    // game.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideEngine) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual bool IsLoggedIn() = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() = 0;
    // `permissions` nullopt: no list.
    virtual void LogInWithReadPermissions(std::optional<std::vector<std::string>> permissions,
                                          std::function<void(const LoginResult&)> callback) = 0;

    static SocialSdk& Instance();
    static void Install(std::shared_ptr<SocialSdk> sdk);
};

}  // namespace platform::sdk
