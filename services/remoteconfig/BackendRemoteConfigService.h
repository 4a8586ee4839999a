#pragma once
// The remote-configuration back end over the backend SDK's remote-config
// service: ready once the backend bootstrap succeeded; a fetch asks the
// service (values younger than `expiredMinutes` come from its cache), waits
// out a fetch of another requester (polling every 0.3 s of real time), then
// activates the fetched values. Reads convert the service's values to the
// requested kind; a 32-bit read of a value outside that range clamps with a
// warning. Main thread; the service's tasks are polled by step routines.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Tasks.h"
#include "services/remoteconfig/RemoteConfigService.h"

namespace Morvane::RemoteConfigSystem::RemoteConfigServices {

class BackendRemoteConfigService : public RemoteConfigService {
public:
    std::int64_t expiredMinutes = 0;  // how old cached values may be, set in engine data
    void Fields(platform::FieldVisitor& v) override { v("expiredMinutes", expiredMinutes); }

    std::shared_ptr<RxSystem::WaitToken<bool>> Initialize() override;
    // Starts the service's fetch at once (a throw reaches the caller) and
    // follows it with a step routine on this component.
    std::shared_ptr<RxSystem::WaitToken<bool>> FetchConfig() override;
    bool TryGetValue(const std::string& configKey, const std::type_info& type,
                     ConfigObject& configValue) override;
    using RemoteConfigService::TryGetValue;

private:
    platform::Routine FetchTimeline(platform::Task fetch, std::shared_ptr<RxSystem::WaitToken<bool>> token);
    static ConfigObject ReadValue(const std::string& configKey, const std::type_info& type);
};

}  // namespace Morvane::RemoteConfigSystem::RemoteConfigServices
