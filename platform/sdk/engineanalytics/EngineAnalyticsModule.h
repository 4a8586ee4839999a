#pragma once
// The engine's own analytics module: custom events by name, with or without a
// dictionary of typed values (kept in insertion order). Main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/SdkCallRecorder.h"

namespace platform::sdk {

enum class AnalyticsResult {
    Ok,
    NotInitialized,
    AnalyticsDisabled,
    TooManyItems,
    SizeLimitReached,
    TooManyRequests,
    InvalidData,
    UnsupportedPlatform,
};
const char* ToString(AnalyticsResult result);

class EngineAnalyticsModule {
public:
    virtual ~EngineAnalyticsModule() = default;
    virtual AnalyticsResult CustomEvent(const std::string& customEventName) = 0;
    virtual AnalyticsResult CustomEvent(const std::string& customEventName,
                                        const std::vector<NamedValue>& eventData) = 0;

    static EngineAnalyticsModule& Instance();
    static void Install(std::shared_ptr<EngineAnalyticsModule> module);
};

}  // namespace platform::sdk
