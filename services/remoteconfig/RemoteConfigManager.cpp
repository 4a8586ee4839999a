/*
 * Keeps the declared defaults, drives the service through initialization and one fetch, and
 * answers typed reads. Statuses, tokens and both value maps live in one static record reached
 * through S(), not in the component, so they outlast a destroyed manager. Awake settles which
 * component is the instance, Start leads to InitTimeline, and that calls FetchConfig when
 * autoFetchConfig is set. A key must have a default before it is read; Read returns that default
 * until the fetch succeeds, then settles the key on the service's answer.
 */
#include "services/remoteconfig/RemoteConfigManager.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/values/CompositeFormat.h"
#include "services/common/StatusWait.h"
#include "services/common/TypeShortName.h"

namespace Morvane::RemoteConfigSystem {

using platform::Log;
using RxSystem::WaitToken;

namespace {

// The tokens double as identity marks: a routine or callback compares the one it captured with the
// current one to notice a reset. finalConfig holds the settled answer for keys read after a
// successful fetch, which may be a copy of the default.
struct RemoteConfigState {
    InitStatus initStatus = InitStatus::NotInit;
    FetchConfigStatus fetchConfigStatus = FetchConfigStatus::NotFetch;
    std::shared_ptr<WaitToken<InitStatus>> wtInit = WaitToken<InitStatus>::Create();
    std::shared_ptr<WaitToken<FetchConfigStatus>> wtFetchConfig = WaitToken<FetchConfigStatus>::Create();
    std::map<std::string, ConfigObject> defaultConfig;
    std::map<std::string, ConfigObject> finalConfig;
};

// The record is built on the first call, so defaults can be declared even from static initializers
// of other source files.
RemoteConfigState& S() {
    static RemoteConfigState state;
    return state;
}

// For a fetch that cannot start: the caller gets a separate finished token, while the shared token
// stays open and the status stays NotFetch, so a later FetchConfig can still run.
std::shared_ptr<WaitToken<FetchConfigStatus>> FinishedFetch(FetchConfigStatus status) {
    return WaitToken<FetchConfigStatus>::CreateHasResulted(status);
}

// The service's answer, guarded: a throwing service counts as a failed one.
std::shared_ptr<WaitToken<bool>> InitializeService(RemoteConfigService& service) {
    // A null token and an exception both fall through to the finished false token, so InitTimeline
    // has a token to wait on in every case.
    try {
        if (auto token = service.Initialize()) return token;
    } catch (...) {
        platform::LogCurrentException();
    }
    return WaitToken<bool>::CreateHasResulted(false);
}

}  // namespace

InitStatus RemoteConfigManager::InitStatus() {
    return S().initStatus;
}
FetchConfigStatus RemoteConfigManager::FetchConfigStatus() {
    return S().fetchConfigStatus;
}
std::shared_ptr<WaitToken<RemoteConfigSystem::InitStatus>> RemoteConfigManager::wtInit() {
    return S().wtInit;
}
std::shared_ptr<WaitToken<RemoteConfigSystem::FetchConfigStatus>> RemoteConfigManager::wtFetchConfig() {
    return S().wtFetchConfig;
}
// A live view, not a copy: later declarations and removals show through the reference.
const std::map<std::string, ConfigObject>& RemoteConfigManager::defaultConfig() {
    return S().defaultConfig;
}
const std::map<std::string, ConfigObject>& RemoteConfigManager::finalConfig() {
    return S().finalConfig;
}

// The new record brings new tokens. Work still running from before holds the old ones, sees the
// mismatch and leaves the new state alone.
void RemoteConfigManager::ResetForTests() {
    S() = RemoteConfigState{};
    instance.Reset();
}

// ------------------------------------------------------------------ defaults

bool RemoteConfigManager::AddDefaultConfig(const std::string& configKey, ConfigObject defaultConfigValue) {
    // Null has no usable kind, and Read depends on the default's kind to check the requested type.
    if (defaultConfigValue.IsNull()) {
        Log::Error("Default config value cannot null: " + configKey);
        return false;
    }
    // The first declaration wins: adding a key with 5 and then with 7 keeps 5 and returns false.
    // Replacing it takes RemoveDefaultConfig first.
    if (S().defaultConfig.count(configKey) != 0) {
        Log::Error("ConfigKey already exists in list default config: " + configKey);
        return false;
    }
    S().defaultConfig.emplace(configKey, std::move(defaultConfigValue));
    return true;
}

// A refused entry is logged and skipped; the others are still added.
void RemoteConfigManager::AddDefaultConfigCollection(const ConfigCollection& collection) {
    for (const auto& [key, value] : collection) AddDefaultConfig(key, value);
}

// The settled values must go too: they may copy an old default or have its kind, and Read returns
// a settled value without checking its kind again.
void RemoteConfigManager::SetDefaultConfigCollection(const ConfigCollection& collection) {
    S().defaultConfig.clear();
    S().finalConfig.clear();
    AddDefaultConfigCollection(collection);
}

// The result tells whether a default was declared. Dropping the settled value as well lets the key
// be declared again with another kind.
bool RemoteConfigManager::RemoveDefaultConfig(const std::string& configKey) {
    S().finalConfig.erase(configKey);
    return S().defaultConfig.erase(configKey) != 0;
}

// ------------------------------------------------------------------ reads

const ConfigObject& RemoteConfigManager::Read(const std::string& configKey, const std::type_info& type) {
    // The returned reference points into one of the two maps. It stays valid while other keys are
    // added, but not once its entry is erased, the maps are cleared or the state is reset.
    RemoteConfigState& s = S();
    auto declared = s.defaultConfig.find(configKey);
    if (declared == s.defaultConfig.end())
        throw std::runtime_error("The default value has not been declared for this key: " + configKey);
    const ConfigObject& fallback = declared->second;
    // Kinds must match exactly, with no widening: a key declared with a 32-bit integer throws when
    // read as a 64-bit one.
    if (fallback.Type() != type)
        throw std::runtime_error(
            platform::Format("Incorrect value type of key: {0}  -  The type declared in default is: {1}",
                             configKey, Services::TypeShortName(fallback.Type())));
    // Nothing is settled before this point, so a default read during the fetch does not stick; the
    // first read after success asks the service.
    if (s.fetchConfigStatus != RemoteConfigSystem::FetchConfigStatus::FetchSuccess) return fallback;
    if (auto cached = s.finalConfig.find(configKey); cached != s.finalConfig.end()) return cached->second;

    // No back end to ask: the default, and nothing is fixed for the key yet.
    RemoteConfigManager* manager = Instance();
    if (!manager) {
        Log::Error("FetchConfigManager Instance not exist");
        return fallback;
    }
    RemoteConfigService* service = manager->remoteConfigService.Lock();
    if (!service) {
        Log::Error("FetchConfigManager remoteConfigService is null");
        return fallback;
    }
    ConfigObject fetched;
    // The kind is checked again because a service may answer true with another kind, and the
    // caller's Get would then throw.
    const bool held = service->TryGetValue(configKey, type, fetched) && fetched.Type() == type;
    // A key the service cannot supply is settled on its default, so later reads do not ask again.
    // The default is copied, leaving defaultConfig intact.
    return s.finalConfig.emplace(configKey, held ? std::move(fetched) : fallback).first->second;
}

// ------------------------------------------------------------------ lifecycle

void RemoteConfigManager::Awake() {
    // The first component to wake stays the instance. The mark keeps a later one from starting
    // initialization in Start or clearing the slot in OnDestroy.
    if (RemoteConfigManager* current = Instance(); current && current != this) {
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void RemoteConfigManager::Start() {
    if (m_duplicate) return;
    Init();
}

void RemoteConfigManager::OnDestroy() {
    // Only the slot is cleared. The static record stays, so a manager created later finds the
    // earlier statuses, and its Init only logs once they are past NotInit.
    if (!m_duplicate && Instance() == this) instance.Reset();
}

// InitTimeline moves the status off NotInit, so initialization starts once; a call after a failure
// logs and does not retry.
void RemoteConfigManager::Init() {
    switch (S().initStatus) {
        case RemoteConfigSystem::InitStatus::NotInit:
            StartRoutine(InitTimeline());
            return;
        case RemoteConfigSystem::InitStatus::Initing:
            Log::Info("RemoteConfigManager initing before");
            return;
        case RemoteConfigSystem::InitStatus::InitFailed:
            Log::Info("RemoteConfigManager init failed before");
            return;
        case RemoteConfigSystem::InitStatus::InitSuccess:
            Log::Info("RemoteConfigManager init success before");
            return;
    }
}

platform::Routine RemoteConfigManager::InitTimeline() {
    // Captured before the wait, so that the check after it can tell whether the record was
    // replaced.
    std::shared_ptr<WaitToken<RemoteConfigSystem::InitStatus>> token = S().wtInit;
    S().initStatus = RemoteConfigSystem::InitStatus::Initing;
    Log::Info("RemoteConfigManager init...");
    RemoteConfigService* service = remoteConfigService.Lock();
    if (!service) {
        Log::Error("RemoteConfigManager init failed: remoteConfigService is null");
        S().initStatus = RemoteConfigSystem::InitStatus::InitFailed;
        token->SetResult(RemoteConfigSystem::InitStatus::InitFailed);
        co_return;
    }
    std::shared_ptr<WaitToken<bool>> initialized = InitializeService(*service);
    // The routine yields the base pointer, while the typed one is kept to read the result.
    std::shared_ptr<platform::CustomWait> wait = initialized;
    co_yield wait;
    if (token != S().wtInit) co_return;  // the state was reset meanwhile
    if (initialized->HasResulted() && initialized->Result()) {
        Log::Info("RemoteConfigManager init success");
        S().initStatus = RemoteConfigSystem::InitStatus::InitSuccess;
        token->SetResult(RemoteConfigSystem::InitStatus::InitSuccess);
        // Started after the init token is finished, so code waiting on initialization does not
        // also wait for the fetch. The returned token is not needed here, as wtFetchConfig()
        // exposes the shared one.
        if (autoFetchConfig) FetchConfig();
    } else {
        Log::Info("RemoteConfigManager init failed");
        S().initStatus = RemoteConfigSystem::InitStatus::InitFailed;
        token->SetResult(RemoteConfigSystem::InitStatus::InitFailed);
    }
}

// ------------------------------------------------------------------ fetch

std::shared_ptr<WaitToken<RemoteConfigSystem::FetchConfigStatus>> RemoteConfigManager::FetchConfig() {
    RemoteConfigManager* manager = Instance();
    if (!manager) {
        Log::Error("FetchConfigManager Instance not exist");
        return FinishedFetch(RemoteConfigSystem::FetchConfigStatus::FetchFailed);
    }
    RemoteConfigService* service = manager->remoteConfigService.Lock();
    if (!service) {
        Log::Error("FetchConfigManager remoteConfigService is null");
        return FinishedFetch(RemoteConfigSystem::FetchConfigStatus::FetchFailed);
    }
    RemoteConfigState& s = S();
    // One fetch per record: calls during or after it share its token. After a failure they get the
    // same FetchFailed rather than a new attempt.
    if (s.fetchConfigStatus != RemoteConfigSystem::FetchConfigStatus::NotFetch) return s.wtFetchConfig;
    // Set before the service is called, so a nested FetchConfig call gets the shared token instead
    // of starting a second fetch.
    s.fetchConfigStatus = RemoteConfigSystem::FetchConfigStatus::Fetching;
    Log::Info("RemoteConfigManager fetching...");
    std::shared_ptr<WaitToken<RemoteConfigSystem::FetchConfigStatus>> token = s.wtFetchConfig;
    try {
        std::shared_ptr<WaitToken<bool>> fetched = service->FetchConfig();
        // Thrown to reach the catch below, so a missing token ends the same way as a throwing
        // service.
        if (!fetched) throw std::runtime_error("RemoteConfigService.FetchConfig gave no token");
        fetched->OnFinish([token](WaitToken<bool>& done) {
            if (token != S().wtFetchConfig) return;  // the state was reset meanwhile
            if (done.HasResulted() && done.Result()) {
                Log::Info("RemoteConfigManager fetch success");
                S().fetchConfigStatus = RemoteConfigSystem::FetchConfigStatus::FetchSuccess;
            } else {
                Log::Error("RemoteConfigManager fetch failed");
                S().fetchConfigStatus = RemoteConfigSystem::FetchConfigStatus::FetchFailed;
            }
            // The status is already final here, so code woken by the token can call Read and get
            // fetched values.
            token->SetResult(S().fetchConfigStatus);
        });
    } catch (...) {
        platform::LogCurrentException();
        // Without this the status would stay at Fetching, and later callers would wait on a token
        // that nothing finishes.
        s.fetchConfigStatus = RemoteConfigSystem::FetchConfigStatus::FetchFailed;
        token->SetResult(RemoteConfigSystem::FetchConfigStatus::FetchFailed);
    }
    return token;
}

std::shared_ptr<WaitToken<RemoteConfigSystem::FetchConfigStatus>>
RemoteConfigManager::GetWaitTokenFetchConfig(float secondsTimeout) {
    // Starts no fetch itself: NotFetch counts as unfinished just like Fetching, so a result needs
    // FetchConfig to be called by someone. The status is passed as a function so that it can be
    // read anew during the wait.
    return Services::WaitStatusWithTimeOut<RemoteConfigSystem::FetchConfigStatus>(
        &RemoteConfigManager::FetchConfigStatus,
        [](RemoteConfigSystem::FetchConfigStatus status) {
            return status == RemoteConfigSystem::FetchConfigStatus::FetchSuccess ||
                   status == RemoteConfigSystem::FetchConfigStatus::FetchFailed;
        },
        secondsTimeout);
}

}  // namespace Morvane::RemoteConfigSystem
