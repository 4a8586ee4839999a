/*
 * Passes each analytics call to TakeOrThrow under its method name, with its arguments, so that a
 * scripted Throw surfaces at the call itself. The class's own state is the collection flag,
 * guarded by m_mutex. Instance hands the one static simulated object to the slot as the fallback
 * for an SDK that was installed.
 */
#include "platform/sdk/analytics/SimulatedAnalyticsSdk.h"

#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {

AnalyticsSdk& AnalyticsSdk::Instance() {
    return SdkSlot<AnalyticsSdk>::Get(SimulatedAnalyticsSdk::Get());
}
void AnalyticsSdk::Install(std::shared_ptr<AnalyticsSdk> sdk) {
    SdkSlot<AnalyticsSdk>::Install(std::move(sdk));
}

SimulatedAnalyticsSdk& SimulatedAnalyticsSdk::Get() {
    static SimulatedAnalyticsSdk sdk;
    return sdk;
}

void SimulatedAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    // Runs before the lock and the assignment, so a call that throws leaves the flag as it was.
    TakeOrThrow("SetAnalyticsCollectionEnabled", {enabled});
    std::lock_guard lock(m_mutex);
    m_collection = enabled;
}

void SimulatedAnalyticsSdk::LogEvent(const std::string& name) {
    TakeOrThrow("LogEvent", {name});
}
void SimulatedAnalyticsSdk::LogEvent(const std::string& name, const std::string& p, std::int32_t v) {
    TakeOrThrow("LogEvent", {name, p, v});
}
void SimulatedAnalyticsSdk::LogEvent(const std::string& name, const std::string& p, std::int64_t v) {
    TakeOrThrow("LogEvent", {name, p, v});
}
void SimulatedAnalyticsSdk::LogEvent(const std::string& name, const std::string& p, double v) {
    TakeOrThrow("LogEvent", {name, p, v});
}
void SimulatedAnalyticsSdk::LogEvent(const std::string& name, const std::string& p, const std::string& v) {
    TakeOrThrow("LogEvent", {name, p, v});
}

void SimulatedAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    std::vector<NamedValue> values;
    // The visit builds each ParamValue from the alternative the variant holds, so an int64 is not
    // turned into a double. An empty list still gives the call a second argument, unlike the
    // overload with a name alone.
    for (const auto& p : parameters)
        values.push_back({p.name, std::visit([](const auto& v) { return ParamValue(v); }, p.value)});
    TakeOrThrow("LogEvent", {name, std::move(values)});
}

void SimulatedAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& property) {
    TakeOrThrow("SetUserProperty", {name, property});
}

bool SimulatedAnalyticsSdk::collectionEnabled() const {
    std::lock_guard lock(m_mutex);
    return m_collection;
}

void SimulatedAnalyticsSdk::ResetState() {
    std::lock_guard lock(m_mutex);
    m_collection = false;
}

}  // namespace platform::sdk
