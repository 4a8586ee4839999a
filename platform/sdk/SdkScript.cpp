#include "platform/sdk/SdkScript.h"

namespace platform::sdk {
namespace {

std::string Text(const nlohmann::json& data, const char* key, const char* fallback) {
    if (!data.contains(key)) return fallback;
    if (!data[key].is_string()) throw std::invalid_argument(std::string("\"") + key + "\" must be a text");
    return data[key].get<std::string>();
}

long long Count(const nlohmann::json& data, const char* key) {
    if (!data.contains(key)) return 0;
    if (!data[key].is_number_integer() || data[key].get<long long>() < 0)
        throw std::invalid_argument(std::string("\"") + key + "\" must be a whole number of at least 0");
    return data[key].get<long long>();
}

}  // namespace

CallScript ParseCallScript(const nlohmann::json& data) {
    if (!data.is_object()) throw std::invalid_argument("a call script must be a record");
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
        if (messages.empty()) messages.push_back("simulated failure");
        script.outcome = outcome == "fault" ? Outcome::Fault(messages) : Outcome::Throws(messages.front());
    } else if (outcome == "canceled") {
        script.outcome = Outcome::Canceled();
    } else if (outcome == "never") {
        script.outcome = Outcome::Never();
    } else {
        throw std::invalid_argument("unknown outcome \"" + outcome + "\"");
    }
    script.delivery = ParseDelivery(data);
    return script;
}

Delivery ParseDelivery(const nlohmann::json& data) {
    if (!data.is_object()) throw std::invalid_argument("a delivery must be a record");
    const std::string delivery = Text(data, "delivery", "inline");
    if (delivery == "inline") return Delivery::Inline();
    if (delivery == "frames") return Delivery::AfterFrames(static_cast<int>(Count(data, "frames")));
    if (delivery == "worker") return Delivery::FromWorker(std::chrono::milliseconds(Count(data, "delayMs")));
    throw std::invalid_argument("unknown delivery \"" + delivery + "\"");
}

}  // namespace platform::sdk
