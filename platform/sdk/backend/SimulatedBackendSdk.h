#pragma once
// The simulated backend SDK. Calls: "CheckAndFixDependenciesAsync" (Ok value:
// a status name, null for Available; faults are BackendException),
// "DefaultInstance".

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/backend/BackendSdk.h"

namespace platform::sdk {

class SimulatedBackendSdk final : public BackendSdk, public SimulatedSdk {
public:
    SimulatedBackendSdk() : SimulatedSdk("backend", {"CheckAndFixDependenciesAsync", "DefaultInstance"}) {}
    static SimulatedBackendSdk& Get();

    TaskOf<DependencyStatus> CheckAndFixDependenciesAsync() override;
    std::shared_ptr<const BackendApp> DefaultInstance() override;

protected:
    std::exception_ptr MakeException(const std::string& message) const override;

private:
    std::shared_ptr<const BackendApp> m_app = std::make_shared<BackendApp>();
};

}  // namespace platform::sdk
