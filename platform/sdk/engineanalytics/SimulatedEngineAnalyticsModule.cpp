/*
 * Answers custom events with a result taken from the call's script. Both overloads go through
 * Answer, which hands the call to TakeOrThrow and looks the scripted name up in the table that
 * ToString also uses.
 */
#include "platform/sdk/engineanalytics/SimulatedEngineAnalyticsModule.h"

#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {
namespace {
// The order must follow AnalyticsResult, because the position is the enum value in both
// directions.
constexpr const char* kNames[] = {"Ok",           "NotInitialized",     "AnalyticsDisabled",
                                  "TooManyItems", "SizeLimitReached",   "TooManyRequests",
                                  "InvalidData",  "UnsupportedPlatform"};
}

const char* ToString(AnalyticsResult r) {
    return kNames[static_cast<int>(r)];
}

EngineAnalyticsModule& EngineAnalyticsModule::Instance() {
    return SdkSlot<EngineAnalyticsModule>::Get(SimulatedEngineAnalyticsModule::Get());
}
void EngineAnalyticsModule::Install(std::shared_ptr<EngineAnalyticsModule> module) {
    SdkSlot<EngineAnalyticsModule>::Install(std::move(module));
}

SimulatedEngineAnalyticsModule& SimulatedEngineAnalyticsModule::Get() {
    static SimulatedEngineAnalyticsModule module;
    return module;
}

AnalyticsResult SimulatedEngineAnalyticsModule::Answer(std::vector<Arg> args) {
    CallScript script = TakeOrThrow("CustomEvent", std::move(args));
    const auto& v = script.outcome.value;
    // The text "TooManyItems" matches entry 3 and returns the result with value 3. A value that is
    // no text, or a text that matches no entry, ends as Ok.
    if (v.is_string())
        for (int i = 0; i < 8; ++i)
            if (v.get<std::string>() == kNames[i]) return static_cast<AnalyticsResult>(i);
    return AnalyticsResult::Ok;
}

AnalyticsResult SimulatedEngineAnalyticsModule::CustomEvent(const std::string& name) {
    return Answer({name});
}

AnalyticsResult SimulatedEngineAnalyticsModule::CustomEvent(const std::string& name,
                                                            const std::vector<NamedValue>& eventData) {
    // Two arguments are recorded even when eventData is empty, so the call differs from one by
    // name alone.
    return Answer({name, eventData});
}

}  // namespace platform::sdk
