/*
 * Forwards analytics calls to the SDK, unpacking each boxed value into a type the SDK takes. Its
 * start is tied to the backend bootstrap: a token is handed out at once and settled from the
 * bootstrap's callback. The list overload passes empty and one-element lists to the simpler
 * overloads, so the array form is used from two parameters up. No state is kept here; the logging
 * methods do not check that the start has finished.
 */
#include "services/analytics/BackendAnalyticsService.h"

#include <optional>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "services/backend/BackendManager.h"
#include "services/common/TypeShortName.h"

namespace Morvane::AnalyticsSystem::BackendAnalyticsService {

using platform::Log;
using platform::sdk::AnalyticsSdk;
using RxSystem::WaitToken;

namespace {
void LogUnsupported(const std::any& value) {
    Log::Info("BackendAnalyticsService not support value type: " + Services::TypeShortName(value.type()));
}

// An array element: integers as 64-bit, floats widened; nothing for another type.
std::optional<platform::sdk::Parameter> ArrayParameterOf(const ParameterObject& parameter) {
    // any_cast matches the exact stored type without numeric conversion, so a bool or an unsigned
    // integer falls through all five tests and yields nothing. An int32 7 becomes an int64 7, and
    // a float 0.5 becomes a double 0.5.
    const std::any& v = parameter.value();
    if (auto* i = std::any_cast<std::int32_t>(&v))
        return platform::sdk::Parameter(parameter.name(), std::int64_t{*i});
    if (auto* l = std::any_cast<std::int64_t>(&v)) return platform::sdk::Parameter(parameter.name(), *l);
    if (auto* f = std::any_cast<float>(&v))
        return platform::sdk::Parameter(parameter.name(), static_cast<double>(*f));
    if (auto* d = std::any_cast<double>(&v)) return platform::sdk::Parameter(parameter.name(), *d);
    if (auto* s = std::any_cast<std::string>(&v)) return platform::sdk::Parameter(parameter.name(), *s);
    return std::nullopt;
}
}  // namespace

std::shared_ptr<WaitToken<>> BackendAnalyticsService::Initialize() {
    auto token = WaitToken<>::Create();
    // Instance() creates the manager when none is live, so this call can itself set the bootstrap
    // going. The callback holds the token by shared pointer, which keeps it alive until the
    // bootstrap ends, and it does not use this service object.
    BackendSystem::BackendManager::Instance()->wtInit->OnFinish(
        [token](WaitToken<BackendSystem::InitStatus>& backend) {
            // Collection is switched on only over a usable SDK; a failed bootstrap
            // fails this start, so analytics does not report a start it lacks.
            if (!backend.HasResulted() || backend.Result() != BackendSystem::InitStatus::InitSuccess) {
                // HasResulted() is tested before Result() is read, so a bootstrap token that ended
                // without a result takes this branch too.
                Log::Error("BackendAnalyticsService init failed: backend init failed");
                token->SetFault("backend init failed");
                return;
            }
            // An exception from the SDK is turned into a fault on the token; if it escaped the
            // callback, the token would stay unfinished and whoever waits on it would get no
            // answer.
            try {
                AnalyticsSdk::Instance().SetAnalyticsCollectionEnabled(true);
            } catch (...) {
                platform::LogCurrentException();
                token->SetFault(std::current_exception());
                return;
            }
            Log::Info("BackendAnalyticsService enabled");
            token->SetResult();
        });
    return token;
}

void BackendAnalyticsService::LogEvent(const std::string& eventName) {
    AnalyticsSdk::Instance().LogEvent(eventName);
}

void BackendAnalyticsService::LogEvent(const std::string& eventName, const ParameterObject& parameter) {
    AnalyticsSdk& sdk = AnalyticsSdk::Instance();
    const std::any& v = parameter.value();
    // The tests are for exact types, so their order does not affect the outcome. Here an int32 is
    // passed on as 32-bit, unlike in the array form, where it is widened.
    if (auto* i = std::any_cast<std::int32_t>(&v))
        sdk.LogEvent(eventName, parameter.name(), *i);
    else if (auto* l = std::any_cast<std::int64_t>(&v))
        sdk.LogEvent(eventName, parameter.name(), *l);
    else if (auto* f = std::any_cast<float>(&v))
        sdk.LogEvent(eventName, parameter.name(), static_cast<double>(*f));
    else if (auto* d = std::any_cast<double>(&v))
        sdk.LogEvent(eventName, parameter.name(), *d);
    else if (auto* s = std::any_cast<std::string>(&v))
        sdk.LogEvent(eventName, parameter.name(), *s);
    else
        LogUnsupported(v);
}

void BackendAnalyticsService::LogEvent(const std::string& eventName,
                                       const std::vector<ParameterObject>& listParameter) {
    if (listParameter.empty()) return LogEvent(eventName);
    // A single element takes the typed overload, so a list holding just an int32 5 is sent as
    // 32-bit; with a second parameter beside it, the same 5 goes out as 64-bit.
    if (listParameter.size() == 1) return LogEvent(eventName, listParameter.front());
    std::vector<platform::sdk::Parameter> parameters;
    parameters.reserve(listParameter.size());
    for (const ParameterObject& parameter : listParameter) {
        std::optional<platform::sdk::Parameter> one = ArrayParameterOf(parameter);
        // One unsupported value abandons the whole event, including the parameters already
        // converted, since the SDK is called after the loop.
        if (!one) return LogUnsupported(parameter.value());
        parameters.push_back(std::move(*one));
    }
    AnalyticsSdk::Instance().LogEvent(eventName, parameters);
}

void BackendAnalyticsService::SetUserProperty(const std::string& propertyName,
                                              const std::string& propertyValue) {
    AnalyticsSdk::Instance().SetUserProperty(propertyName, propertyValue);
}

}  // namespace Morvane::AnalyticsSystem::BackendAnalyticsService
