#pragma once
// The remote-configuration service of the backend SDK: values fetched from the
// server become readable only after activation. Main thread, except that the
// tasks complete on any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Tasks.h"
#include "platform/values/TimeSpan.h"

namespace platform::sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
};

// One value as the server sent it (text); the typed reads convert it and throw
// std::invalid_argument when the text is not of that kind. A key the service
// does not hold reads as the empty text (false, 0).
class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : m_text(std::move(text)) {}
    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
    const std::string& StringValue() const { return m_text; }

private:
    std::string m_text;
};

class RemoteConfigSdk {
public:
    virtual ~RemoteConfigSdk() = default;
    // Every key of the active values, sorted.
    virtual std::vector<std::string> Keys() = 0;
    virtual ConfigValue GetValue(const std::string& key) = 0;
    // Fetches unless the last successful fetch is younger than `cacheExpiration`;
    // ends when the fetch ends (a failed fetch is reported by Info, not by a fault).
    virtual Task FetchAsync(TimeSpan cacheExpiration) = 0;
    virtual ConfigInfo Info() = 0;
    // Makes the fetched values active; true when they differ from the active ones.
    virtual TaskOf<bool> ActivateAsync() = 0;

    // The default instance.
    static RemoteConfigSdk& DefaultInstance();
    static void Install(std::shared_ptr<RemoteConfigSdk> sdk);
};

}  // namespace platform::sdk
