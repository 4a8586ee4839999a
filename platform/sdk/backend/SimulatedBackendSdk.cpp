/*
 * Answers the dependency check from a script and hands out one app object. The scripted JSON value
 * is turned into a DependencyStatus through the same name table that ToString reads, and faults
 * are built as BackendException by MakeException.
 */
#include "platform/sdk/backend/SimulatedBackendSdk.h"

#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {
namespace {
// The order must follow DependencyStatus, since an index here is cast to the enum and back:
// "UnavailableMissing" is entry 3 and value 3. A new status needs its name here and a higher bound
// in ParseDependencyStatus.
constexpr const char* kNames[] = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                                  "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
                                  "UnavailableUpdating", "UnavailableOther"};
}

const char* ToString(DependencyStatus status) {
    return kNames[static_cast<int>(status)];
}

DependencyStatus ParseDependencyStatus(const std::string& name) {
    for (int i = 0; i < 8; ++i)
        if (name == kNames[i]) return static_cast<DependencyStatus>(i);
    throw std::invalid_argument("unknown dependency status \"" + name + "\"");
}

BackendSdk& BackendSdk::Instance() {
    return SdkSlot<BackendSdk>::Get(SimulatedBackendSdk::Get());
}
void BackendSdk::Install(std::shared_ptr<BackendSdk> sdk) {
    SdkSlot<BackendSdk>::Install(std::move(sdk));
}

SimulatedBackendSdk& SimulatedBackendSdk::Get() {
    static SimulatedBackendSdk sdk;
    return sdk;
}

TaskOf<DependencyStatus> SimulatedBackendSdk::CheckAndFixDependenciesAsync() {
    return AnswerTask<DependencyStatus>("CheckAndFixDependenciesAsync", {}, [](const nlohmann::json& v) {
        // Without a scripted value the check succeeds; a value that is neither null nor a known
        // name throws.
        if (v.is_null()) return DependencyStatus::Available;
        if (!v.is_string()) throw std::invalid_argument("a dependency status must be a name");
        return ParseDependencyStatus(v.get<std::string>());
    });
}

std::shared_ptr<const BackendApp> SimulatedBackendSdk::DefaultInstance() {
    TakeOrThrow("DefaultInstance", {});
    // A scripted Throw comes first; otherwise each call shares the same m_app.
    return m_app;
}

std::exception_ptr SimulatedBackendSdk::MakeException(const std::string& message) const {
    return std::make_exception_ptr(BackendException(message));
}

}  // namespace platform::sdk
