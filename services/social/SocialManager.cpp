/*
 * Drives the social SDK through one initialization, then serves logins and profile pictures
 * through wait tokens. SDK calls run inside a wrapper that turns exceptions into logged failures,
 * so callers see a state or a finished token instead of a throw. SDK callbacks hop to the main
 * thread and hold only a weak reference to the manager, which may be gone by then. The login state
 * is asked of the SDK each time and not stored here. The tracking request is static, so it can be
 * made before a manager exists and is applied when initialization completes.
 */
#include "services/social/SocialManager.h"

#include <exception>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/values/CompositeFormat.h"
#include "platform/web/WebRequestTexture.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::SocialSystem {

using platform::Log;
using platform::sdk::SocialSdk;
using RxSystem::MorvaneRx;
using RxSystem::WaitToken;

namespace {

constexpr const char* kNotLoggedIn = "The user is not logged in to the social network";

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Runs one SDK call; an exception it throws is logged and counts as a failure.
template <class F>
bool TrySdk(F&& call) {
    try {
        call();
        return true;
    } catch (...) {
        platform::LogCurrentException();
    }
    return false;
}

// The logged-in user's token: the SDK reports a login and the token has a user id.
std::optional<platform::sdk::AccessToken> LoggedInToken() {
    // Stays empty when the SDK throws, so a failing SDK reads as logged out.
    std::optional<platform::sdk::AccessToken> token;
    TrySdk([&token] {
        SocialSdk& sdk = SocialSdk::Instance();
        if (sdk.IsLoggedIn()) token = sdk.CurrentAccessToken();
    });
    if (token && token->userId.empty()) token.reset();
    return token;
}

// Percent-encodes everything but the unreserved characters, so the text stays
// one path segment whatever it holds.
std::string EscapeDataString(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive, so both table indexes below stay within 0
    // to 15.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high four bits give the first digit and the low four the second: '/' is 0x2F, so
            // 2 and 15 give "%2F". Text in UTF-8 is escaped byte by byte.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // "." and ".." as a whole segment would still climb the path.
    if (out == "." || out == "..") {
        std::string dots;
        for (std::size_t i = 0; i < out.size(); ++i) dots += "%2E";
        return dots;
    }
    return out;
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void SocialManager::Awake() {
    // The first manager claims the singleton. A later one destroys its whole game object and
    // returns before touching s_instance, so the first stays in place.
    SocialManager* current = Instance();
    if (current && current != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    s_instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void SocialManager::Start() {
    // The instance check keeps a duplicate that still reaches Start from initializing the SDK a
    // second time.
    if (Instance() == this && autoInit) Initialize();
}

void SocialManager::OnDestroy() {
    // Only the manager that holds the singleton clears it; a dying duplicate must leave the live
    // one registered.
    if (Instance() == this) s_instance.Reset();
}

// Moves the status from WaitInit to Initializing and lets the callbacks set the final state. Since
// only WaitInit passes the first check, a failed initialization is not retried by calling this
// again.
void SocialManager::Initialize() {
    if (m_initStatus != InitStatus::WaitInit) {
        Log::Info(std::string("Cannot init because current is not waitInit: ") +
                  InitStatusName(m_initStatus));
        return;
    }
    bool initialized = false;
    if (!TrySdk([&initialized] { initialized = SocialSdk::Instance().IsInitialized(); })) {
        m_initStatus = InitStatus::InitFailed;
        return;
    }
    if (initialized) {
        m_initStatus = InitStatus::InitSuccess;
        return;
    }
    // Set before Init is called, so that a completion or failure delivered during that call is not
    // overwritten with Initializing.
    m_initStatus = InitStatus::Initializing;
    // A Ref is captured instead of the raw pointer: Lock returns null once the manager is
    // destroyed, while a raw pointer would dangle.
    platform::Ref<SocialManager> self(this);
    // Each callback may come from the SDK's own thread: the manager, the
    // engine and the tracking request are touched on the main thread only.
    const bool started = TrySdk([self] {
        SocialSdk::Instance().Init([self] { MorvaneRx::RunAction([self] { OnInitCompleted(self); }); },
                                   [self](bool isGameShown) {
                                       MorvaneRx::RunAction([self, isGameShown] {
                                           if (SocialManager* manager = self.Lock())
                                               manager->OnHideEngine(isGameShown);
                                       });
                                   },
                                   [self](const std::string& reason) {
                                       MorvaneRx::RunAction([self, reason] { OnInitFailed(self, reason); });
                                   });
    });
    // An exception from Init means no callback can be counted on, so the failure is recorded here;
    // otherwise the status would stay at Initializing.
    if (!started) OnInitFailed(self, "the SDK refused to start");
}

// Static, because the work below concerns the SDK and the scene and is done even if the manager
// was destroyed meanwhile; only the status needs a live one. The remembered tracking choice is
// applied before ActivateApp, so the advertiser switches are set by the time the app is reported
// active.
void SocialManager::OnInitCompleted(platform::Ref<SocialManager> manager) {
    if (SocialManager* m = manager.Lock()) m->m_initStatus = InitStatus::InitSuccess;
    if (s_needSetTracking) {
        // Cleared before the call, because SetNecessariesForAdsTracking sets it again if the SDK
        // still does not report itself initialized. Clearing it afterwards would lose that
        // request.
        s_needSetTracking = false;
        SetNecessariesForAdsTracking(s_enableTracking);
    }
    TrySdk([] { SocialSdk::Instance().ActivateApp(); });
    Log::Info("SocialManager initialization completed");
    DeleteEventSystemCreateBySocial();
}

void SocialManager::OnInitFailed(platform::Ref<SocialManager> manager, const std::string& reason) {
    if (SocialManager* m = manager.Lock()) m->m_initStatus = InitStatus::InitFailed;
    Log::Error("SocialManager initialization failed: " + reason);
}

// A throwing IsInitialized leaves the flag false, so the request is remembered as if the SDK were
// not ready. Two early calls, true and then false, leave one pending request with false.
void SocialManager::SetNecessariesForAdsTracking(bool enable) {
    bool initialized = false;
    TrySdk([&initialized] { initialized = SocialSdk::Instance().IsInitialized(); });
    if (!initialized) {
        s_needSetTracking = true;
        s_enableTracking = enable;
        return;
    }
    // A request applied now supersedes one still remembered for the pending completion.
    s_needSetTracking = false;
    Log::Info(std::string("SetNecessariesForAdsTracking: ") + TrueFalse(enable));
    TrySdk([enable] {
        SocialSdk& sdk = SocialSdk::Instance();
        sdk.SetAdvertiserIDCollectionEnabled(enable);
        sdk.SetAdvertiserTrackingEnabled(enable);
    });
}

// Saves the time scale at the first hide only. With a scale of 1, hide stores 1 and sets 0; a
// second hide must not store that 0, or the game would stay frozen after the next show. Showing
// restores 1 and empties the store, and a show without an earlier hide changes nothing.
void SocialManager::OnHideEngine(bool isGameShown) {
    if (!isGameShown) {
        if (!m_oldTimeScale) m_oldTimeScale = platform::Time::timeScale();
        platform::Time::set_timeScale(0);
    } else if (m_oldTimeScale) {
        platform::Time::set_timeScale(*m_oldTimeScale);
        m_oldTimeScale.reset();
    }
}

// Sorts the active event systems into those living in the scene kept across loads and the rest,
// then removes the kept ones as long as one active system is left.
void SocialManager::DeleteEventSystemCreateBySocial() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return;
    std::vector<platform::EventSystem*> active;
    std::vector<platform::EventSystem*> kept;
    for (platform::EventSystem* system : engine->FindObjectsOfType<platform::EventSystem>()) {
        // Inactive systems are not counted; otherwise a disabled one in the scene could pass for
        // the survivor and the last working one would be destroyed.
        if (!system->isActiveAndEnabled()) continue;
        active.push_back(system);
        if (system->gameObject()->scene().handle == engine->sceneHandleKeptAcrossLoads())
            kept.push_back(system);
    }
    // Without kept systems there is nothing to remove, and kept[0] below relies on the list not
    // being empty.
    if (kept.empty()) return;
    // When every event system is kept across loads, the first stays and joins the current scene.
    const std::size_t first = kept.size() < active.size() ? 0 : 1;
    // With one scene system and one kept, 1 < 2 gives first = 0 and the kept one goes. With two
    // kept and no other, 2 < 2 is false, so first = 1: kept[0] stays and kept[1] goes.
    for (std::size_t i = first; i < kept.size(); ++i) {
        Log::Info("Destroyed an event system kept across scene loads: " + kept[i]->gameObject()->name());
        engine->Destroy(kept[i]->gameObject());
    }
    if (first == 1) {
        // The search climbs to the topmost parent, so the survivor's whole hierarchy changes scene
        // together.
        platform::SceneObject* root = kept[0]->gameObject();
        while (root->parentObject()) root = root->parentObject();
        engine->MoveGameObjectToScene(root, engine->activeScene());
    }
}

// ------------------------------------------------------------------ login

bool SocialManager::IsLoggedIn() const {
    return LoggedInToken().has_value();
}

std::optional<std::string> SocialManager::UserID() const {
    std::optional<platform::sdk::AccessToken> token = LoggedInToken();
    if (!token) {
        Log::Error("Cannot get UserID because the user is not logged in to the social network");
        return std::nullopt;
    }
    return token->userId;
}

std::optional<platform::sdk::AccessToken> SocialManager::AccessToken() const {
    std::optional<platform::sdk::AccessToken> token = LoggedInToken();
    if (!token) Log::Error("Cannot get AccessToken because the user is not logged in to the social network");
    return token;
}

// Goes through AccessToken, which logs the error when nobody is logged in, so none is logged here.
std::optional<std::string> SocialManager::AccessTokenString() const {
    std::optional<platform::sdk::AccessToken> token = AccessToken();
    if (!token) return std::nullopt;
    return token->tokenString;
}

// Reports refusals as finished results with Success false, not as token faults, so a caller checks
// Success and then Error(). The token returned may already be finished.
std::shared_ptr<WaitToken<LoginResultData>> SocialManager::Login(std::vector<std::string> listPermission) {
    auto token = WaitToken<LoginResultData>::Create();
    if (m_initStatus != InitStatus::InitSuccess) {
        Log::Error(std::string("Can't login because it hasn't been initialized successfully: ") +
                   InitStatusName(m_initStatus));
        token->SetResult(LoginResultData(false, std::string("Not Initialize")));
        return token;
    }
    if (IsLoggedIn()) {
        Log::Info("You are already logged in");
        // The typed empty optional selects the constructor for an SDK result; a bare {} would fit
        // the error text as well. Error() is then an empty text.
        token->SetResult(LoginResultData(true, std::optional<platform::sdk::LoginResult>()));
        return token;
    }
    std::optional<std::vector<std::string>> permissions;
    // The SDK gets an empty optional instead of an empty list when no permissions are asked for.
    if (!listPermission.empty()) permissions = std::move(listPermission);
    std::string refusal;
    const bool started = TrySdk([&permissions, token] {
        SocialSdk::Instance().LogInWithReadPermissions(
            permissions, [token](const platform::sdk::LoginResult& r) {
                MorvaneRx::RunAction([token, r] {
                    // Success is judged by the login state the SDK reports now, not by the reply,
                    // which is passed along for its error text. A user id must be present too, as
                    // in IsLoggedIn.
                    const bool loggedIn = LoggedInToken().has_value();
                    token->SetResult(LoginResultData(loggedIn, r));
                    Log::Info(std::string("Social login finished, logged in: ") + TrueFalse(loggedIn));
                });
            });
    });
    // Finishes the token when the login call threw, so a waiting caller is not left hanging.
    if (!started) token->SetResult(LoginResultData(false, std::string("Login failed")));
    return token;
}

// ------------------------------------------------------------------ profile picture

std::string SocialManager::AvatarUrl(const std::string& userId) const {
    // Works on a copy, so the configured host keeps its slashes. A host "h//" with user id "a/b"
    // gives "h/a%2Fb/picture" and the query.
    std::string host = graphHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/" + EscapeDataString(userId) + "/picture?type=square&width=100&height=100";
}

// Checks the login and then the component's state, and faults the token at once if either fails.
// Otherwise a routine downloads the picture and finishes the token later.
std::shared_ptr<SocialManager::TextureToken> SocialManager::GetAvatarTexture() {
    auto token = TextureToken::Create();
    std::optional<platform::sdk::AccessToken> user = LoggedInToken();
    if (!user) {
        token->SetFault(kNotLoggedIn);
        return token;
    }
    if (!isActiveAndEnabled()) {  // its routine could not run, and the token would never finish
        token->SetFault("SocialManager is not active");
        return token;
    }
    StartRoutine(AvatarTimeline(AvatarUrl(user->userId), token));
    return token;
}

// Takes the address and token by value, because the routine goes on after GetAvatarTexture has
// returned and references to its locals would dangle.
platform::Routine SocialManager::AvatarTimeline(std::string url, std::shared_ptr<TextureToken> token) {
    std::shared_ptr<platform::WebRequest> request = platform::WebRequestTexture::GetTexture(url);
    request->Send();
    platform::WaitUntil done{[request] { return request->isDone(); }};
    co_yield done;
    // Content is read only after a successful request. A null texture therefore covers both a web
    // failure and a successful reply that yields no picture.
    platform::Texture2D* texture = request->result() == platform::WebRequest::Result::Success
                                       ? platform::WebRequestTexture::GetContent(*request)
                                       : nullptr;
    if (!texture) {
        // A reply that succeeded but held no picture may carry no error text, so a fixed one takes
        // its place and the fault is never blank.
        const std::string error = request->error().empty() ? "No texture in the reply" : request->error();
        Log::Error(platform::Format("Get Avatar error : {0}\nError: {1}", url, error));
        token->SetFault(error);
        co_return;
    }
    token->SetResult(platform::Ref<platform::Texture2D>(texture));
}

// Builds on GetAvatarTexture and returns its own token, which the texture's finish handler
// completes with a sprite or a fault.
std::shared_ptr<SocialManager::SpriteToken> SocialManager::GetAvatarSprite() {
    auto sprite = SpriteToken::Create();
    GetAvatarTexture()->OnFinish([sprite](TextureToken& texture) {
        if (!texture.HasResulted()) {
            // Hands the texture token's fault on to the sprite token, so the caller learns the
            // original reason.
            texture.SetFaultToOther(*sprite);
            return;
        }
        // The result is a weak reference, so the texture may have been destroyed before this
        // handler runs.
        platform::Texture2D* t = texture.Result().Lock();
        if (!t) {
            sprite->SetFault("The avatar texture was destroyed");
            return;
        }
        // A 100 x 100 texture gives the rectangle 0, 0, 100, 100, and the relative pivot 0.5, 0.5
        // falls at 50, 50.
        platform::Rect rect{0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
        sprite->SetResult(
            platform::Ref<platform::Sprite>(platform::CreateSprite(t, rect, platform::Vector2(0.5f, 0.5f))));
    });
    return sprite;
}

// Clears the static state only; a manager object that still exists keeps its own status and saved
// time scale.
void SocialManager::ResetForTests() {
    s_instance.Reset();
    s_needSetTracking = false;
    s_enableTracking = false;
}

void RegisterSocialTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("services_social")) return;
    registry.Register<SocialManager>("SocialManager");
    // Registers Initialize under its text name as well, which gives a way to start it when
    // autoInit is off.
    registry.Method<SocialManager>("Initialize", &SocialManager::Initialize);
}

}  // namespace Morvane::SocialSystem
