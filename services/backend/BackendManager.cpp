/*
 * Runs the SDK's dependency check as a routine and publishes how it ended. Creation claims the
 * singleton and starts the routine, which waits for the check's task, turns it into a final status
 * and then finishes wtInit. Faults, exceptions and unusable dependency states all become
 * InitFailed, so those waiting get a result to inspect. The status member also guards against a
 * second start.
 */
#include "services/backend/BackendManager.h"

#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "reactive/WaitForTaskEnd.h"

namespace Morvane::BackendSystem {

using platform::Log;
using platform::sdk::BackendSdk;
using platform::sdk::DependencyStatus;

namespace {
constexpr const char* kUnknownErrorMessage = "unknown error message";

// An exception with an empty text reads as one without any.
std::string MessageOf(const std::exception_ptr& error) {
    const std::string text = platform::ExceptionText(error, kUnknownErrorMessage);
    return text.empty() ? kUnknownErrorMessage : text;
}
}  // namespace

BackendManager* BackendManager::Instance() {
    if (BackendManager* current = instance.Lock()) return current;
    platform::SceneObject* object = platform::Engine::Require().CreateObject("BackendManager");
    // The object is active, so the creation callback runs inside AddComponent
    // and makes the new manager the instance.
    return object->AddComponent<BackendManager>();
}

std::shared_ptr<const platform::sdk::BackendApp> BackendManager::App() {
    return Instance()->backendApp;
}

void BackendManager::ResetForTests() {
    instance.Reset();
}

void BackendManager::Awake() {
    if (BackendManager* current = instance.Lock(); current && current != this) {
        // Marked before the object is destroyed, so that OnDestroy of the duplicate leaves the
        // live instance registered.
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
    // A new manager is still at NotInit here, so claiming the instance also starts the check.
    if (m_initStatus == BackendSystem::InitStatus::NotInit) Init();
}

void BackendManager::OnDestroy() {
    if (!m_duplicate && instance.Lock() == this) instance.Reset();
}

void BackendManager::Init() {
    switch (m_initStatus) {
        case BackendSystem::InitStatus::NotInit:
            StartRoutine(InitTimeline());
            return;
        case BackendSystem::InitStatus::Initing:
            Log::Info("BackendManager initing before");
            return;
        case BackendSystem::InitStatus::InitSuccess:
            Log::Info("BackendManager init success before");
            return;
        case BackendSystem::InitStatus::InitFailed:
            Log::Info("BackendManager init failed before");
            return;
    }
}

platform::Routine BackendManager::InitTimeline() {
    // Leaves NotInit before the wait, so an Init() call during the check only logs and does not
    // start a second routine.
    m_initStatus = BackendSystem::InitStatus::Initing;
    Log::Info("BackendManager init...");
    platform::TaskOf<DependencyStatus> task = CheckAndFixDependenciesAsync();
    std::shared_ptr<platform::CustomWait> wait = std::make_shared<RxSystem::WaitForTaskEnd>(task, true);
    co_yield wait;
    // The status must be stored before OnInitFinished(), which publishes whatever m_initStatus
    // holds; otherwise waiters would be told Initing.
    m_initStatus = ReadCheckResult(task);
    OnInitFinished();
}

BackendSystem::InitStatus BackendManager::ReadCheckResult(const platform::TaskOf<DependencyStatus>& task) {
    try {
        // A faulted task is handled before Result() is read, so its own exception text reaches the
        // log. Whatever Result() or the SDK throws further down ends in the catch block as
        // InitFailed.
        if (task.IsFaulted()) {
            Log::Error("BackendManager init failed: CheckAndFixDependenciesAsync faulted: " +
                       MessageOf(task.Exception()));
            return BackendSystem::InitStatus::InitFailed;
        }
        const DependencyStatus status = task.Result();
        if (status != DependencyStatus::Available) {
            Log::Error(std::string("BackendManager init failed: dependency status is not available: ") +
                       platform::sdk::ToString(status));
            return BackendSystem::InitStatus::InitFailed;
        }
        // The app is stored before the success is returned, so it is already in place when the
        // wtInit callbacks run. If DefaultInstance() throws, backendApp keeps its empty value and
        // the bootstrap fails.
        backendApp = BackendSdk::Instance().DefaultInstance();
        Log::Info("<color=green>BackendManager init success</color>");
        return BackendSystem::InitStatus::InitSuccess;
    } catch (...) {
        Log::Error("BackendManager init failed: " + MessageOf(std::current_exception()));
        return BackendSystem::InitStatus::InitFailed;
    }
}

platform::TaskOf<DependencyStatus> BackendManager::CheckAndFixDependenciesAsync() {
    try {
        platform::TaskOf<DependencyStatus> task = BackendSdk::Instance().CheckAndFixDependenciesAsync();
        // Runs on a task thread: it must touch nothing but the log. A check
        // that faulted or was canceled has no status; the bootstrap logs it.
        task.ContinueWith([](const platform::TaskOf<DependencyStatus>& ended) {
            // Result() is read only after a normal completion, so the continuation does not touch
            // the result of a failed check.
            if (ended.Status() != platform::TaskStatus::RanToCompletion) return;
            const DependencyStatus status = ended.Result();
            if (status == DependencyStatus::Available)
                Log::Info("<color=green>Backend dependencies are available</color>");
            else
                Log::Info(std::string("<color=red>Could not resolve all backend dependencies: ") +
                          platform::sdk::ToString(status) + "</color>");
        });
        // The check's own task is returned, not the continuation, so the bootstrap does not wait
        // for the logging.
        return task;
    } catch (...) {
        platform::LogCurrentException();
        // Gives the routine a finished task instead of an exception. ReadCheckResult then sees a
        // status other than Available and returns InitFailed, so wtInit is still finished.
        return platform::TaskOf<DependencyStatus>::FromResult(DependencyStatus::UnavailableOther);
    }
}

void BackendManager::OnInitFinished() {
    wtInit->SetResult(m_initStatus);
}

}  // namespace Morvane::BackendSystem
