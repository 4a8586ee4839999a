/*
 * Shows the order the remote configuration needs: declare defaults, read a key, wait for the
 * fetch, read it again.
 */
#include "services/sample/TestRemoteConfigSystem.h"

#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace Morvane::RemoteConfigSystem {

namespace {
constexpr const char* kLevelEnableInter = "level_enable_inter";
}

// The defaults are declared here because Start reads one of them, and reading an undeclared key
// throws.
void TestRemoteConfigSystem::Awake() {
    RemoteConfigManager::AddDefaultConfig("config_type", "local");
    RemoteConfigManager::AddDefaultConfig("enable_ask_rate", false);
    // The explicit std::int32_t fixes the key's kind; the reads below must ask for the same type
    // or GetValue throws.
    RemoteConfigManager::AddDefaultConfig(kLevelEnableInter, std::int32_t{3});
}

void TestRemoteConfigSystem::Start() {
    platform::Log::Info("Level enable inter: " +
                        std::to_string(RemoteConfigManager::GetValue<std::int32_t>(kLevelEnableInter)));
    StartRoutine(WaitFetchTimeline());
}

platform::Routine TestRemoteConfigSystem::WaitFetchTimeline() {
    // The token also finishes on timeout, so the second log shows the fetched value after a
    // successful fetch and otherwise still the default, 3.
    std::shared_ptr<platform::CustomWait> wait = RemoteConfigManager::GetWaitTokenFetchConfig(3);
    co_yield wait;
    platform::Log::Info("End wait fetch config - Level enable inter: " +
                        std::to_string(RemoteConfigManager::GetValue<std::int32_t>(kLevelEnableInter)));
}

}  // namespace Morvane::RemoteConfigSystem
