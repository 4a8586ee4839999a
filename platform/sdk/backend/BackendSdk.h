#pragma once
// The backend SDK: the common base of analytics, remote configuration and push
// messages. Before its services are used, its dependency check and fix must
// report Available; its default app object is kept afterwards.

#include <memory>
#include <string>

#include "platform/core/Tasks.h"
#include "platform/sdk/SdkException.h"

namespace platform::sdk {

// Available means usable; every other value means unusable.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);
// Throws std::invalid_argument for an unknown name.
DependencyStatus ParseDependencyStatus(const std::string& name);

// The SDK's own exception type (the one a faulted task of this SDK carries
// inside its AggregateException).
class BackendException : public SdkException {
public:
    using SdkException::SdkException;
};

struct BackendApp {
    std::string name = "[DEFAULT]";
};

class BackendSdk {
public:
    virtual ~BackendSdk() = default;
    // Starts the check; the task completes on an SDK thread (any thread). May throw at the call.
    virtual TaskOf<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    // The default app; the same object on every call.
    virtual std::shared_ptr<const BackendApp> DefaultInstance() = 0;

    static BackendSdk& Instance();
    static void Install(std::shared_ptr<BackendSdk> sdk);
};

}  // namespace platform::sdk
