#pragma once
// The social-network login layer: a scene singleton kept across scene loads
// that initializes the social SDK once (at start when autoInit), marks the app
// activated, stops game time while the SDK covers the game, removes the extra
// UI event systems the SDK leaves behind, logs in with read permissions, reads
// the user id and access token, downloads the profile picture, and switches
// the SDK's advertiser switches (remembered until it is initialized).
//
// Threads: the SDK's callbacks may arrive on any thread; each is handed to the
// main thread (MorvaneRx::RunAction) before it touches the manager or the
// engine. Everything else is main thread only. The access token is never logged.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/media/Texture2D.h"
#include "platform/sdk/social/SocialSdk.h"
#include "reactive/WaitToken.h"
#include "services/social/InitStatus.h"
#include "services/social/LoginResultData.h"

namespace platform {
class ComponentRegistry;
}

namespace Morvane::SocialSystem {

class SocialManager : public platform::Behaviour {
public:
    using TextureToken = RxSystem::WaitToken<platform::Ref<platform::Texture2D>>;
    using SpriteToken = RxSystem::WaitToken<platform::Ref<platform::Sprite>>;

    // --- engine data ---
    bool autoInit = true;
    // Scheme and host of the social network's graph service, for the profile picture.
    std::string graphHost = "https://graph.example.com";

    void Fields(platform::FieldVisitor& v) override {
        v("autoInit", autoInit);
        v("graphHost", graphHost);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static SocialManager* Instance() { return s_instance.Lock(); }
    InitStatus initStatus() const { return m_initStatus; }

    void Initialize();
    // Both advertiser switches of the SDK: now when it is initialized, otherwise
    // once it is (the last request before then wins).
    static void SetNecessariesForAdsTracking(bool enable);

    bool IsLoggedIn() const;
    // Null with an error log when not logged in.
    std::optional<std::string> UserID() const;
    std::optional<platform::sdk::AccessToken> AccessToken() const;
    std::optional<std::string> AccessTokenString() const;

    // Login with read permissions (an empty list is passed as none).
    std::shared_ptr<RxSystem::WaitToken<LoginResultData>> Login(std::vector<std::string> listPermission);
    std::shared_ptr<RxSystem::WaitToken<LoginResultData>> Login() { return Login({}); }
    // The user's square 100 x 100 profile picture; faulted when not logged in or on a web error.
    std::shared_ptr<TextureToken> GetAvatarTexture();
    // The same picture as a sprite over the whole texture, pivot at its centre.
    std::shared_ptr<SpriteToken> GetAvatarSprite();
    // The address of the user's profile picture; the user id is escaped as one path segment.
    std::string AvatarUrl(const std::string& userId) const;

    // Destroys the UI event systems kept across scene loads that the SDK added,
    // so exactly one event system remains, in the current scene.
    static void DeleteEventSystemCreateBySocial();

    // Tests: forgets the instance and the remembered tracking request.
    static void ResetForTests();

    // The remembered tracking request (diagnostics, tests).
    static bool needSetNecessariesForAdsTrackingAfterInit() { return s_needSetTracking; }
    static bool enableSetNecessariesForAdsTracking() { return s_enableTracking; }
    std::optional<float> oldTimeScale() const { return m_oldTimeScale; }

private:
    static void OnInitCompleted(platform::Ref<SocialManager> manager);
    static void OnInitFailed(platform::Ref<SocialManager> manager, const std::string& reason);
    void OnHideEngine(bool isGameShown);
    static platform::Routine AvatarTimeline(std::string url, std::shared_ptr<TextureToken> token);

    static inline platform::Ref<SocialManager> s_instance;
    static inline bool s_needSetTracking = false;
    static inline bool s_enableTracking = false;
    InitStatus m_initStatus = InitStatus::WaitInit;
    std::optional<float> m_oldTimeScale;
};

// Once per registry.
void RegisterSocialTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::SocialSystem
