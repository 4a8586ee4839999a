#pragma once
// The record of every call a simulated SDK received, with its arguments in
// order and with their exact types, so a test can tell an int from a long.
// Thread-safe; callbacks passed to a call are not recorded.

#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace platform::sdk {

// One typed value of an event parameter or dictionary entry.
using ParamValue = std::variant<std::int32_t, std::int64_t, float, double, std::string>;

struct NamedValue {
    std::string name;
    ParamValue value;
    bool operator==(const NamedValue&) const = default;
};

// A key or token: recorded for tests, but its text form is always "***".
struct Secret {
    std::string text;
    bool operator==(const Secret&) const = default;
};

// monostate stands for an absent (null) argument.
using Arg = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Secret,
                         std::vector<std::string>, std::vector<NamedValue>>;

struct CallRecord {
    std::string call;
    std::vector<Arg> args;
    bool operator==(const CallRecord&) const = default;
    // `Call("x", long 5)`: each argument with its type; secrets hidden.
    std::string ToString() const;
};

class SdkCallRecorder {
public:
    void Add(CallRecord record);
    std::vector<CallRecord> Calls() const;
    // The calls of one name, in order.
    std::vector<CallRecord> Calls(const std::string& call) const;
    std::size_t Count(const std::string& call) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<CallRecord> m_calls;
};

std::string ToString(const Arg& arg);
std::string ToString(const ParamValue& value);

}  // namespace platform::sdk
