/*
 * Adapts the backend SDK's remote-config calls to bool wait tokens and boxed values. FetchConfig
 * passes the SDK's task to FetchTimeline, which finishes the token with true only after activation
 * has also succeeded. TryGetValue asks the SDK for a key, and ReadValue picks the conversion by
 * the requested type. No fetched value is stored here, so each read goes to the SDK's default
 * instance.
 */
#include "services/remoteconfig/BackendRemoteConfigService.h"

#include <limits>
#include <vector>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/sdk/remoteconfig/RemoteConfigSdk.h"
#include "platform/values/TimeSpan.h"
#include "reactive/WaitForTaskEnd.h"
#include "services/backend/BackendManager.h"
#include "services/common/TypeShortName.h"
#include "services/remoteconfig/ConfigValueTypeDefine.h"

namespace Morvane::RemoteConfigSystem::RemoteConfigServices {

using platform::Log;
using platform::sdk::LastFetchStatus;
using platform::sdk::RemoteConfigSdk;
using RxSystem::WaitToken;

namespace {
constexpr float kPendingPollSeconds = 0.3f;

// The service's status record, guarded: a throwing call reads as a failure.
std::optional<platform::sdk::ConfigInfo> ReadInfo() {
    // FetchTimeline calls this between its waits; an exception escaping there would end the
    // routine before its token is set. The empty optional becomes a false result instead.
    try {
        return RemoteConfigSdk::DefaultInstance().Info();
    } catch (...) {
        platform::LogCurrentException();
        return std::nullopt;
    }
}

// Both bounds count as inside: 2147483647 passes silently, while 2147483648 becomes 2147483647 and
// -3000000000 becomes -2147483648, each with a warning. A plain cast would wrap to an unrelated
// number.
std::int32_t ClampToInt32(const std::string& configKey, std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    if (value >= low && value <= high) return static_cast<std::int32_t>(value);
    const std::int64_t clamped = value < low ? low : high;
    Log::Warning("BackendRemoteConfigService - value of key " + configKey + " is outside the Int32 range: " +
                 std::to_string(value) + ", clamped to " + std::to_string(clamped));
    return static_cast<std::int32_t>(clamped);
}
}  // namespace

std::shared_ptr<WaitToken<bool>> BackendRemoteConfigService::Initialize() {
    auto token = WaitToken<bool>::Create();
    BackendSystem::BackendManager::Instance()->wtInit->OnFinish(
        [token](WaitToken<BackendSystem::InitStatus>& backend) {
            // HasResulted is tested first, so Result is read only when there is one; a bootstrap
            // that ended without a result gives false.
            token->SetResult(backend.HasResulted() &&
                             backend.Result() == BackendSystem::InitStatus::InitSuccess);
        });
    return token;
}

// The token may come back already finished with false, when the routine could not start, so
// callers must not count on a delay before the result.
std::shared_ptr<WaitToken<bool>> BackendRemoteConfigService::FetchConfig() {
    auto token = WaitToken<bool>::Create();
    // Called before the routine starts, so a throw leaves no routine behind;
    // RemoteConfigManager::FetchConfig catches it and records a failed fetch.
    platform::Task fetch = RemoteConfigSdk::DefaultInstance().FetchAsync(
        platform::TimeSpan::FromMinutes(static_cast<double>(expiredMinutes)));
    // An inactive object cannot run the routine: the fetch counts as failed.
    if (!StartRoutine(FetchTimeline(fetch, token)).IsValid()) token->SetResult(false);
    return token;
}

// The arguments are taken by value because the routine lives on after FetchConfig returns. Each
// path that reaches an end sets the token exactly once.
platform::Routine BackendRemoteConfigService::FetchTimeline(platform::Task fetch,
                                                            std::shared_ptr<WaitToken<bool>> token) {
    // Held through the base pointer so that the same variable can carry the wait for activation
    // later.
    std::shared_ptr<platform::CustomWait> wait = std::make_shared<RxSystem::WaitForTaskEnd>(fetch, true);
    co_yield wait;
    if (fetch.IsFaulted()) {
        platform::LogException(fetch.Exception());
        token->SetResult(false);
        co_return;
    }
    if (fetch.IsCanceled()) {
        Log::Error("BackendRemoteConfigService fetch task canceled");
        token->SetResult(false);
        co_return;
    }
    // A task that ended without fault or cancellation does not settle the outcome: the status
    // record may still say pending or failed, so it decides.
    std::optional<platform::sdk::ConfigInfo> info = ReadInfo();
    if (info && info->lastFetchStatus == LastFetchStatus::Pending) {
        Log::Info(
            "BackendRemoteConfigService fetch pending: another fetch request is running, waiting for it to "
            "end");
        // A failed read of the record also ends the loop; the check after it then turns the empty
        // record into a false result before anything dereferences it.
        while (info && info->lastFetchStatus == LastFetchStatus::Pending) {
            co_yield platform::WaitForRealSeconds{kPendingPollSeconds};
            info = ReadInfo();
        }
        Log::Info("BackendRemoteConfigService fetch pending ended, checking the result");
    }
    if (!info) {
        token->SetResult(false);
        co_return;
    }
    // Only Failure stops here; any other status that is no longer Pending goes on to activation.
    if (info->lastFetchStatus == LastFetchStatus::Failure) {
        Log::Error(std::string("BackendRemoteConfigService fetch failed: ") +
                   platform::sdk::ToString(info->lastFetchFailureReason));
        token->SetResult(false);
        co_return;
    }
    Log::Info("<color=green>BackendRemoteConfigService fetch success</color>");
    // Declared outside the try because the wait and the checks below need it. The call itself may
    // throw before there is a task to inspect, hence the separate catch.
    platform::TaskOf<bool> activate;
    try {
        activate = RemoteConfigSdk::DefaultInstance().ActivateAsync();
    } catch (...) {
        platform::LogCurrentException();
        token->SetResult(false);
        co_return;
    }
    wait = std::make_shared<RxSystem::WaitForTaskEnd>(activate, true);
    co_yield wait;
    if (activate.IsCanceled()) {
        Log::Error("ActivateTask Canceled");
        token->SetResult(false);
    } else if (activate.IsFaulted()) {
        platform::LogException(activate.Exception());
        token->SetResult(false);
    } else {
        // Whether the values changed does not matter: they are active.
        Log::Info("<color=green>BackendRemoteConfigService activate success</color>");
        token->SetResult(true);
    }
}

// Whenever the answer is false, configValue is null: it is cleared first and again after an
// exception, so a caller's earlier content never passes for a fetched value.
bool BackendRemoteConfigService::TryGetValue(const std::string& configKey, const std::type_info& type,
                                             ConfigObject& configValue) {
    configValue = ConfigObject();
    try {
        // The key list is fetched and scanned on each call, and a key not in it is never read.
        // RemoteConfigManager::Read keeps the answer per key, which spares repeated scans.
        const std::vector<std::string> keys = RemoteConfigSdk::DefaultInstance().Keys();
        bool known = false;
        for (const std::string& key : keys) known = known || key == configKey;
        if (!known) return false;
        configValue = ReadValue(configKey, type);
        return !configValue.IsNull();
    } catch (...) {
        // A text the service cannot read as that kind.
        platform::LogCurrentException();
        configValue = ConfigObject();
        return false;
    }
}

ConfigObject BackendRemoteConfigService::ReadValue(const std::string& configKey, const std::type_info& type) {
    const platform::sdk::ConfigValue value = RemoteConfigSdk::DefaultInstance().GetValue(configKey);
    if (type == ConfigValueTypeDefine::boolType) return value.BooleanValue();
    if (type == ConfigValueTypeDefine::intType) return ClampToInt32(configKey, value.LongValue());
    if (type == ConfigValueTypeDefine::longType) return value.LongValue();
    // The cast selects the float constructor of ConfigObject. A boxed double would fail the kind
    // check in RemoteConfigManager::Read, and the default would be used instead.
    if (type == ConfigValueTypeDefine::floatType) return static_cast<float>(value.DoubleValue());
    if (type == ConfigValueTypeDefine::doubleType) return value.DoubleValue();
    if (type == ConfigValueTypeDefine::stringType) return value.StringValue();
    // The null returned for an unsupported type makes TryGetValue answer false.
    Log::Error("BackendRemoteConfigService has no code for value type: " + Services::TypeShortName(type));
    return ConfigObject();
}

}  // namespace Morvane::RemoteConfigSystem::RemoteConfigServices
