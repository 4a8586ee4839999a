#pragma once
// The analytics SDK of the backend: a collection switch, events by name with
// no parameter, one typed parameter or an array of parameters, and user
// properties. Fire and forget; main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::sdk {

// One event parameter: a name and a 64-bit integer, a double or a text.
struct Parameter {
    Parameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
    Parameter(std::string name, double value) : name(std::move(name)), value(value) {}
    Parameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, std::int32_t value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, double value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;

    static AnalyticsSdk& Instance();
    static void Install(std::shared_ptr<AnalyticsSdk> sdk);
};

}  // namespace platform::sdk
