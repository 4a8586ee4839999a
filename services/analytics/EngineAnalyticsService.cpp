/*
 * Turns analytics events into custom events of the engine module. Both parameter overloads go
 * through one helper, which converts the values in order and calls the module after all of them
 * have been accepted, so an event is sent complete or not at all. Nothing is stored between calls,
 * and the start needs no waiting.
 */
#include "services/analytics/EngineAnalyticsService.h"

#include <optional>
#include <span>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/sdk/engineanalytics/EngineAnalyticsModule.h"
#include "services/common/TypeShortName.h"

namespace Morvane::AnalyticsSystem::EngineAnalyticsService {

using platform::Log;
using platform::sdk::EngineAnalyticsModule;
using platform::sdk::NamedValue;
using platform::sdk::ParamValue;

namespace {
// The value with its exact type, or nothing (logged) for a type the module cannot carry.
std::optional<ParamValue> ValueOf(const ParameterObject& parameter) {
    // Each branch needs the exact stored type, and the value keeps it: a float stays a float here.
    // A bool is not taken for an int32 and ends in the log line below.
    const std::any& v = parameter.value();
    if (auto* i = std::any_cast<std::int32_t>(&v)) return ParamValue(*i);
    if (auto* l = std::any_cast<std::int64_t>(&v)) return ParamValue(*l);
    if (auto* f = std::any_cast<float>(&v)) return ParamValue(*f);
    if (auto* d = std::any_cast<double>(&v)) return ParamValue(*d);
    if (auto* s = std::any_cast<std::string>(&v)) return ParamValue(*s);
    Log::Info("EngineAnalyticsService not support value type: " + Services::TypeShortName(v.type()));
    return std::nullopt;
}

void Send(const std::string& eventName, std::span<const ParameterObject> parameters) {
    std::vector<NamedValue> eventData;
    for (const ParameterObject& parameter : parameters) {
        // Compares the name with those accepted so far, before the value is converted. Entries run
        // in order, so the first problem decides: {"a", 1}, {"a", 2} throws at the second entry,
        // while {"a", true}, {"a", 2} is dropped at the first and does not reach the comparison.
        for (const NamedValue& added : eventData)
            if (added.name == parameter.name())
                throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                            parameter.name());
        std::optional<ParamValue> value = ValueOf(parameter);
        if (!value) return;
        eventData.push_back({parameter.name(), std::move(*value)});
    }
    // An empty list arrives here with no data and is still sent, as an event with an empty set of
    // values.
    EngineAnalyticsModule::Instance().CustomEvent(eventName, eventData);
}
}  // namespace

std::shared_ptr<RxSystem::WaitToken<>> EngineAnalyticsService::Initialize() {
    return RxSystem::WaitToken<>::CreateHasResulted();
}

void EngineAnalyticsService::LogEvent(const std::string& eventName) {
    EngineAnalyticsModule::Instance().CustomEvent(eventName);
}

void EngineAnalyticsService::LogEvent(const std::string& eventName, const ParameterObject& parameter) {
    // Views the one parameter as a span of length one, without copying it.
    Send(eventName, std::span<const ParameterObject>(&parameter, 1));
}

void EngineAnalyticsService::LogEvent(const std::string& eventName,
                                      const std::vector<ParameterObject>& listParameter) {
    Send(eventName, listParameter);
}

void EngineAnalyticsService::SetUserProperty(const std::string&, const std::string&) {
    Log::Error("EngineAnalyticsService not support SetUserProperty");
}

}  // namespace Morvane::AnalyticsSystem::EngineAnalyticsService
