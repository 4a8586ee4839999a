/*
 * Passes host and event calls to TakeOrThrow and remembers the last host as one joined text under
 * m_mutex. SendEvent keeps no state here; it only converts its values to named ones first.
 */
#include "platform/sdk/attribution/SimulatedAttributionSdk.h"

#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {

AttributionSdk& AttributionSdk::Instance() {
    return SdkSlot<AttributionSdk>::Get(SimulatedAttributionSdk::Get());
}
void AttributionSdk::Install(std::shared_ptr<AttributionSdk> sdk) {
    SdkSlot<AttributionSdk>::Install(std::move(sdk));
}

SimulatedAttributionSdk& SimulatedAttributionSdk::Get() {
    static SimulatedAttributionSdk sdk;
    return sdk;
}

void SimulatedAttributionSdk::SetHost(const std::string& hostPrefix, const std::string& hostName) {
    TakeOrThrow("SetHost", {hostPrefix, hostName});
    std::lock_guard lock(m_mutex);
    // Prefix "a" and name "b.c" give "a.b.c"; an empty prefix gives "b.c" with no leading dot.
    m_host = hostPrefix.empty() ? hostName : hostPrefix + "." + hostName;
}

void SimulatedAttributionSdk::SendEvent(const std::string& eventName,
                                        const std::vector<std::pair<std::string, std::string>>* eventValues) {
    // Stays a default Arg when the pointer is null, while a list that is present but empty becomes
    // an empty named list, so the two cases stay distinct.
    Arg values;
    if (eventValues) {
        std::vector<NamedValue> named;
        for (const auto& [k, v] : *eventValues) named.push_back({k, v});
        values = std::move(named);
    }
    TakeOrThrow("SendEvent", {eventName, std::move(values)});
}

std::string SimulatedAttributionSdk::host() const {
    std::lock_guard lock(m_mutex);
    return m_host;
}

void SimulatedAttributionSdk::ResetState() {
    std::lock_guard lock(m_mutex);
    m_host.clear();
}

}  // namespace platform::sdk
