/*
 * Starts the analytics back ends, tracks how that start ended, and fans events and user properties
 * out to them. Awake claims the single live instance, Start launches the initialization routine,
 * and that routine ends in FinishInit, which sets the status and completes the shared token. The
 * static sending calls read the same status through CheckInitialize, validate their input, and
 * pass a small callable to SendToEach, which runs it on each back end in turn.
 */
#include "services/analytics/AnalyticsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "services/analytics/AnalyticsUtility.h"
#include "services/common/StatusWait.h"

namespace Morvane::AnalyticsSystem {

using platform::Log;
using RxSystem::WaitToken;

namespace {
// A back end's start, guarded: a throw counts as a back end that could not start.
std::shared_ptr<WaitToken<>> InitializeService(AnalyticsService& service) {
    // The result is never null: a missing token and a throw both become a faulted token, so
    // InitTimeline can use it unchecked and finds the failure in its last pass.
    try {
        if (auto token = service.Initialize()) return token;
        return WaitToken<>::CreateFaulted("AnalyticsService.Initialize gave no token");
    } catch (...) {
        platform::LogCurrentException();
        return WaitToken<>::CreateFaulted(std::current_exception());
    }
}
}  // namespace

// ------------------------------------------------------------------ lifecycle

void AnalyticsManager::Awake() {
    if (AnalyticsManager* current = Instance(); current && current != this) {
        // Start and OnDestroy test this flag, so a duplicate neither initializes nor clears the
        // reference to the live manager.
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void AnalyticsManager::Start() {
    if (m_duplicate) return;
    Init();
}

void AnalyticsManager::OnDestroy() {
    if (!m_duplicate && Instance() == this) instance.Reset();
}

void AnalyticsManager::Init() {
    // Only NotInit starts the routine. InitFailed is final for this manager: calling Init again
    // does not retry.
    switch (m_initStatus) {
        case AnalyticsSystem::InitStatus::NotInit:
            StartRoutine(InitTimeline());
            return;
        case AnalyticsSystem::InitStatus::Initing:
            Log::Info("AnalyticsManager initing before");
            return;
        case AnalyticsSystem::InitStatus::InitSuccess:
            Log::Info("AnalyticsManager init success before");
            return;
        case AnalyticsSystem::InitStatus::InitFailed:
            Log::Info("AnalyticsManager init failed before");
            return;
    }
}

platform::Routine AnalyticsManager::InitTimeline() {
    m_initStatus = AnalyticsSystem::InitStatus::Initing;
    Log::Info("AnalyticsManager init...");
    std::vector<std::shared_ptr<WaitToken<>>> tokens;
    for (const platform::Ref<AnalyticsService>& entry : listAnalyticsService) {
        AnalyticsService* service = entry.Lock();
        // A missing entry ends the start at once. Back ends earlier in the list have already been
        // started, but their tokens are no longer waited for.
        if (!service) {
            Log::Error("AnalyticsManager init failed: list service contains null service");
            FinishInit(AnalyticsSystem::InitStatus::InitFailed);
            co_return;
        }
        tokens.push_back(InitializeService(*service));
    }
    // One after the other, in list order.
    for (const std::shared_ptr<WaitToken<>>& token : tokens) {
        // All back ends were started in the loop above, so the waits overlap: with starts of 2 and
        // 3 seconds, the routine waits about 3, not 5. A token that is already finished costs no
        // yield.
        if (token->IsFinished()) continue;
        std::shared_ptr<platform::CustomWait> wait = token;
        co_yield wait;
    }
    // A back end that could not start fails the whole start, so a start
    // without its back ends is not reported as a success.
    for (const std::shared_ptr<WaitToken<>>& token : tokens) {
        // Finished is not enough here, because a faulted token is finished too; only one that
        // carries a result counts as started.
        if (token->HasResulted()) continue;
        Log::Error("AnalyticsManager init failed: a service failed to initialize");
        FinishInit(AnalyticsSystem::InitStatus::InitFailed);
        co_return;
    }
    FinishInit(AnalyticsSystem::InitStatus::InitSuccess);
    Log::Info("AnalyticsManager init success");
}

void AnalyticsManager::FinishInit(AnalyticsSystem::InitStatus status) {
    // The status is set before the token completes, so code woken by wtInit already reads the
    // final state and its calls pass CheckInitialize.
    m_initStatus = status;
    wtInit->SetResult(status);
}

std::shared_ptr<WaitToken<AnalyticsSystem::InitStatus>> AnalyticsManager::GetWaitTokenInit(
    float secondsTimeout) {
    // The polling callable holds a Ref, not this, because the wait may outlive the manager. Once
    // the manager is gone it reports NotInit, which is not an end state, so the wait runs on to
    // its timeout.
    platform::Ref<AnalyticsManager> self(this);
    return Services::WaitStatusWithTimeOut<AnalyticsSystem::InitStatus>(
        [self] {
            AnalyticsManager* manager = self.Lock();
            return manager ? manager->InitStatus() : AnalyticsSystem::InitStatus::NotInit;
        },
        [](AnalyticsSystem::InitStatus status) {
            return status == AnalyticsSystem::InitStatus::InitSuccess ||
                   status == AnalyticsSystem::InitStatus::InitFailed;
        },
        secondsTimeout);
}

// ------------------------------------------------------------------ checks

bool AnalyticsManager::CheckInstanceExist() {
    if (Instance()) return true;
    Log::Error("AnalyticsManager Instance not exist");
    return false;
}

bool AnalyticsManager::CheckInitialize() {
    // This check comes first because the next line dereferences Instance(). It logs its own error,
    // so a refusal gives one message, not two.
    if (!CheckInstanceExist()) return false;
    if (Instance()->InitStatus() == AnalyticsSystem::InitStatus::InitSuccess) return true;
    Log::Error("AnalyticsManager not init success");
    return false;
}

bool AnalyticsManager::IsInitialized() {
    AnalyticsManager* manager = Instance();
    return manager && manager->InitStatus() == AnalyticsSystem::InitStatus::InitSuccess;
}

// ------------------------------------------------------------------ sending

template <class Call>
void AnalyticsManager::SendToEach(const Call& call) {
    // A copy: a back end may change the list while it is walked.
    const std::vector<platform::Ref<AnalyticsService>> services = Instance()->listAnalyticsService;
    for (const platform::Ref<AnalyticsService>& entry : services) {
        // The try sits inside the loop, so one failing back end does not stop the rest. An entry
        // that has gone since initialization throws below and is logged the same way.
        try {
            AnalyticsService* service = entry.Lock();
            if (!service)
                throw RxSystem::NullReferenceException(
                    "Object reference not set to an instance of an object.");
            call(*service);
        } catch (...) {
            platform::LogCurrentException();
        }
    }
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    if (!CheckInitialize() || !AnalyticsUtility::IsValidEventName(eventName)) return;
    SendToEach([&](AnalyticsService& s) { s.LogEvent(eventName); });
}

void AnalyticsManager::LogEvent(const std::string& eventName, const ParameterObject* parameter) {
    // The checks run left to right and stop at the first failure; the pointer is dereferenced only
    // after IsValidParameter has accepted it.
    if (!CheckInitialize() || !AnalyticsUtility::IsValidEventName(eventName) ||
        !AnalyticsUtility::IsValidParameter(parameter))
        return;
    SendToEach([&](AnalyticsService& s) { s.LogEvent(eventName, *parameter); });
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                                const std::string& parameterValue) {
    // The temporary ParameterObject lives until this call returns, which is long enough because
    // SendToEach calls the back ends before returning.
    LogEvent(eventName, ParameterObject(parameterName, parameterValue));
}
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                                const char* parameterValue) {
    LogEvent(eventName, ParameterObject(parameterName, parameterValue));
}
// An exact match for plain integers: with only the 64-bit, double and float forms, passing 5 would
// be ambiguous.
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                                std::int32_t parameterValue) {
    LogEvent(eventName, ParameterObject(parameterName, parameterValue));
}
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                                std::int64_t parameterValue) {
    LogEvent(eventName, ParameterObject(parameterName, parameterValue));
}
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                                double parameterValue) {
    LogEvent(eventName, ParameterObject(parameterName, parameterValue));
}
// Without this form a float such as 1.5f would be promoted to the double one; here ParameterObject
// receives it as a float.
void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                                float parameterValue) {
    LogEvent(eventName, ParameterObject(parameterName, parameterValue));
}

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::vector<ParameterObject>* listParameter) {
    // The list is accepted or refused as a whole: if the check fails, no back end gets the event.
    if (!CheckInitialize() || !AnalyticsUtility::IsValidEventName(eventName) ||
        !AnalyticsUtility::IsValidListParameter(listParameter))
        return;
    SendToEach([&](AnalyticsService& s) { s.LogEvent(eventName, *listParameter); });
}

void AnalyticsManager::LogEvent(const std::string& eventName, const DictParameter* dictParameter) {
    if (!CheckInitialize() || !AnalyticsUtility::IsValidEventName(eventName)) return;
    std::optional<std::vector<ParameterObject>> list =
        AnalyticsUtility::CheckValidAndConvertDictParameterToListParameter(dictParameter);
    // An empty optional means the dictionary was refused. Otherwise it is converted once, and the
    // back ends share that list.
    if (!list) return;
    SendToEach([&](AnalyticsService& s) { s.LogEvent(eventName, *list); });
}

void AnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    if (!CheckInitialize()) return;
    if (propertyName.empty()) {
        Log::Error("AnalyticsManager - UserProperty name cannot empty");
        return;
    }
    // An empty value is refused, so a property cannot be cleared through this call. The message
    // names the property, which the check above has shown to be non-empty.
    if (propertyValue.empty()) {
        Log::Error("AnalyticsManager - UserProperty value cannot empty: " + propertyName);
        return;
    }
    SendToEach([&](AnalyticsService& s) { s.SetUserProperty(propertyName, propertyValue); });
}

}  // namespace Morvane::AnalyticsSystem
