/*
 * Produces the text that UserProperty sends: one overload per supported value type, so the
 * template can call the same name for each T, plus padding to a minimum width.
 */
#include "services/analytics/UserProperty.h"

#include "platform/values/NumberFormat.h"

namespace Morvane::AnalyticsSystem {

std::string UserPropertyText(std::int32_t value) {
    return std::to_string(value);
}
std::string UserPropertyText(std::int64_t value) {
    return std::to_string(value);
}
std::string UserPropertyText(float value) {
    return platform::FormatFloat(value, "");
}
std::string UserPropertyText(double value) {
    return platform::FormatDouble(value, "");
}
std::string UserPropertyText(const std::string& value) {
    return value;
}

// Pads but does not cut: "42" to width 5 with '0' gives "00042", while a width of 2 or less,
// including a negative one, leaves it unchanged.
std::string PadLeft(std::string text, int totalWidth, char paddingChar) {
    if (totalWidth > static_cast<int>(text.size()))
        text.insert(0, static_cast<std::size_t>(totalWidth) - text.size(), paddingChar);
    return text;
}

}  // namespace Morvane::AnalyticsSystem
