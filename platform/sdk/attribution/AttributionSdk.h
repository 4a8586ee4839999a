#pragma once
// The attribution SDK: a custom host, and named in-app events with optional
// text values. Fire and forget; main thread.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::sdk {

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void SetHost(const std::string& hostPrefix, const std::string& hostName) = 0;
    // `eventValues` null: an event without values.
    virtual void SendEvent(const std::string& eventName,
                           const std::vector<std::pair<std::string, std::string>>* eventValues = nullptr) = 0;

    static AttributionSdk& Instance();
    static void Install(std::shared_ptr<AttributionSdk> sdk);
};

}  // namespace platform::sdk
