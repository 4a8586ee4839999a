/*
 * Turns one engine-data record into the outcome and delivery that a simulated call is answered
 * with. ParseCallScript refuses unknown keys first, then reads the outcome fields and passes the
 * same record to ParseDelivery for the timing. Text and Count check the type, and for numbers the
 * range, of the fields they read. Bad input is refused with std::invalid_argument, so a caller
 * gets a whole script or none.
 */
#include "platform/sdk/SdkScript.h"

#include <algorithm>
#include <cstdint>

namespace platform::sdk {
namespace {

// A missing key gives the fallback, but a key present with null or a number throws. The contains
// test has to come first: operator[] on a const record has no defined result for a missing key.
std::string Text(const nlohmann::json& data, const char* key, const char* fallback) {
    if (!data.contains(key)) return fallback;
    if (!data[key].is_string()) throw std::invalid_argument(std::string("\"") + key + "\" must be a text");
    return data[key].get<std::string>();
}

// A missing key counts as 0, and both ends of the range are allowed. With max 1000000, 1000000
// passes while 1000001, -1 and 3.0 are refused; 3.0 fails because the JSON holds it as a
// floating-point number.
long long Count(const nlohmann::json& data, const char* key, long long max) {
    if (!data.contains(key)) return 0;
    const auto& v = data[key];
    // An unsigned number above the signed range reads as negative: refused with the rest.
    if (!v.is_number_integer() ||
        (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) ||
        v.get<long long>() < 0 || v.get<long long>() > max)
        throw std::invalid_argument(std::string("\"") + key + "\" must be a whole number from 0 to " +
                                    std::to_string(max));
    return v.get<long long>();
}

constexpr const char* kOutcomes = "\"ok\", \"fault\", \"throw\", \"canceled\" or \"never\"";

}  // namespace

// `record` must already be known to be an object, since key() throws on the elements of a list.
void RequireKnownKeys(const nlohmann::json& record, std::initializer_list<std::string_view> known) {
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "\"" : ", \"") + std::string(k) + "\"";
        throw std::invalid_argument("unknown key \"" + it.key() + "\" (known: " + list + ")");
    }
}

CallScript ParseCallScript(const nlohmann::json& data) {
    if (!data.is_object()) throw std::invalid_argument("a call script must be a record");
    RequireKnownKeys(data, {"outcome", "value", "faults", "delivery", "frames", "delayMs"});
    CallScript script;
    const std::string outcome = Text(data, "outcome", "ok");
    if (outcome == "ok") {
        script.outcome = Outcome::Ok(data.value("value", nlohmann::json()));
    } else if (outcome == "fault" || outcome == "throw") {
        std::vector<std::string> messages;
        if (data.contains("faults")) {
            if (!data["faults"].is_array()) throw std::invalid_argument("\"faults\" must be a list of texts");
            for (const auto& m : data["faults"]) {
                if (!m.is_string()) throw std::invalid_argument("\"faults\" must be a list of texts");
                messages.push_back(m.get<std::string>());
            }
        }
        // Gives a fault at least one exception and keeps front() below defined when the list is
        // missing or empty.
        if (messages.empty()) messages.push_back("simulated failure");
        // A throw carries one exception: from the faults "a" and "b", a fault keeps both and a
        // throw only "a".
        script.outcome = outcome == "fault" ? Outcome::Fault(messages) : Outcome::Throws(messages.front());
    } else if (outcome == "canceled") {
        script.outcome = Outcome::Canceled();
    } else if (outcome == "never") {
        script.outcome = Outcome::Never();
    } else {
        throw std::invalid_argument("unknown outcome \"" + outcome + "\" (one of " + kOutcomes + ")");
    }
    // Read for every outcome, so a bad delivery is refused even with "never" or "throw", which
    // make no use of it.
    script.delivery = ParseDelivery(data);
    return script;
}

Delivery ParseDelivery(const nlohmann::json& data) {
    if (!data.is_object()) throw std::invalid_argument("a delivery must be a record");
    const std::string delivery = Text(data, "delivery", "inline");
    if (delivery == "inline") return Delivery::Inline();
    // "frames" and "delayMs" are each read only under their own delivery. The cap of a million
    // keeps the cast to int in range.
    if (delivery == "frames")
        return Delivery::AfterFrames(static_cast<int>(Count(data, "frames", kMaxDeliveryFrames)));
    if (delivery == "worker")
        return Delivery::FromWorker(std::chrono::milliseconds(Count(data, "delayMs", kMaxDeliveryDelayMs)));
    throw std::invalid_argument("unknown delivery \"" + delivery +
                                "\" (one of \"inline\", \"frames\" or \"worker\")");
}

}  // namespace platform::sdk
