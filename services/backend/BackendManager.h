#pragma once
// The backend SDK bootstrap: runs the SDK's dependency check once per
// process, publishes the outcome as InitStatus and the token wtInit, and keeps
// the SDK's default app after a successful check. The remote-configuration
// and analytics back ends and the start-up sequence wait for wtInit.
//
// A scene singleton kept across loads: the first manager created (placed in a
// scene, or made by the first Instance() read when the scene has none) starts
// the check in its creation callback; a later one destroys its whole object.
// There is no retry and no time limit: a check that never answers leaves the
// status at Initing. Main thread, except the check's logging continuation,
// which runs on a task thread and touches nothing but the log.

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Tasks.h"
#include "platform/sdk/backend/BackendSdk.h"
#include "reactive/WaitToken.h"
#include "services/backend/BackendInitStatus.h"

namespace Morvane::BackendSystem {

class BackendManager : public platform::Behaviour {
public:
    // The live manager; when there is none, a new object "BackendManager" with
    // a manager on it, whose check has started when this returns. Needs an engine.
    static BackendManager* Instance();
    // The default app of Instance(); empty until the check succeeded.
    static std::shared_ptr<const platform::sdk::BackendApp> App();

    BackendSystem::InitStatus InitStatus() const { return m_initStatus; }
    // Finished once, with InitSuccess or InitFailed, when the check ends.
    std::shared_ptr<RxSystem::WaitToken<BackendSystem::InitStatus>> GetWaitTokenInit() const {
        return wtInit;
    }

    // Starts the check when it has not started; otherwise only logs that it
    // is under way, succeeded or failed before.
    void Init();
    // Starts the SDK's check with a continuation that logs its outcome. When
    // starting it throws: logged, and a task already ended with UnavailableOther.
    platform::TaskOf<platform::sdk::DependencyStatus> CheckAndFixDependenciesAsync();
    // Finishes wtInit with the current status.
    void OnInitFinished();

    void Awake() override;
    void OnDestroy() override;

    // Tests: forgets the live manager.
    static void ResetForTests();

    std::shared_ptr<const platform::sdk::BackendApp> backendApp;
    const std::shared_ptr<RxSystem::WaitToken<BackendSystem::InitStatus>> wtInit =
        RxSystem::WaitToken<BackendSystem::InitStatus>::Create();

private:
    platform::Routine InitTimeline();
    // Steps 3 to 5 of the check, once its task has ended: the final status.
    BackendSystem::InitStatus ReadCheckResult(const platform::TaskOf<platform::sdk::DependencyStatus>& task);

    BackendSystem::InitStatus m_initStatus = BackendSystem::InitStatus::NotInit;
    bool m_duplicate = false;
    static inline platform::Ref<BackendManager> instance;
};

}  // namespace Morvane::BackendSystem
