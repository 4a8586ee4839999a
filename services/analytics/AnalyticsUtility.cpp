/*
 * Gatekeeping for analytics input: each check answers true or false and logs the reason for a
 * refusal itself, so a caller needs no message of its own. Single parameters, lists and
 * dictionaries end in the same name and value test, which keeps their rules equal. The dictionary
 * path also builds the parameter list that the back ends take. Repeated names are not looked for
 * here.
 */
#include "services/analytics/AnalyticsUtility.h"

#include "platform/core/Log.h"

namespace Morvane::AnalyticsSystem {

using platform::Log;

namespace {
constexpr const char* kParameterNameEmpty = "AnalyticsManager - Parameter name cannot empty";

// The pointer form of any_cast yields null unless the box holds exactly a std::string, so numbers
// and other types count as not empty.
bool IsEmptyText(const std::any& value) {
    const std::string* text = std::any_cast<std::string>(&value);
    return text && text->empty();
}

// The checks of one parameter after its presence: name, value, empty text.
bool IsValidNameAndValue(const ParameterObject& parameter) {
    // The name is tested first because the two later messages quote it.
    if (parameter.name().empty()) {
        Log::Error(kParameterNameEmpty);
        return false;
    }
    if (!parameter.value().has_value()) {
        Log::Error("AnalyticsManager - Parameter value cannot null: " + parameter.name());
        return false;
    }
    if (IsEmptyText(parameter.value())) {
        Log::Error("AnalyticsManager - Parameter string value cannot empty: " + parameter.name());
        return false;
    }
    return true;
}
}  // namespace

bool AnalyticsUtility::IsValidEventName(const std::string& name) {
    if (!name.empty()) return true;
    Log::Error("AnalyticsManager - Event name cannot empty");
    return false;
}

bool AnalyticsUtility::IsValidParameterName(const std::string& name) {
    if (!name.empty()) return true;
    Log::Error(kParameterNameEmpty);
    return false;
}

bool AnalyticsUtility::IsValidParameter(const ParameterObject* parameter) {
    if (!parameter) {
        Log::Error("AnalyticsManager - Parameter cannot null");
        return false;
    }
    return IsValidNameAndValue(*parameter);
}

bool AnalyticsUtility::IsValidListParameter(const std::vector<ParameterObject>* listParameter) {
    if (!listParameter) {
        Log::Error("AnalyticsManager - ListParameter cannot null");
        return false;
    }
    // An empty list has nothing to refuse and passes.
    for (const ParameterObject& parameter : *listParameter)
        if (!IsValidParameter(&parameter)) return false;
    return true;
}

std::optional<std::vector<ParameterObject>>
AnalyticsUtility::CheckValidAndConvertDictParameterToListParameter(const DictParameter* dictParameter) {
    if (!dictParameter) {
        Log::Error("AnalyticsManager - DictParameter cannot null");
        return std::nullopt;
    }
    // Stays unset until a first entry passes, which is why an empty dictionary yields no list
    // instead of an empty one. With {"level", 3} and {"mode", ""}, the first entry is stored, the
    // second is refused, and the partial list is discarded.
    std::optional<std::vector<ParameterObject>> list;
    for (const auto& [key, value] : *dictParameter) {
        // Built before the check, because the constructor turns C strings into std::string, or
        // into no value when null, and the check relies on that form.
        ParameterObject parameter(key, value);
        if (!IsValidNameAndValue(parameter)) return std::nullopt;
        if (!list) list.emplace();
        list->push_back(std::move(parameter));
    }
    return list;
}

}  // namespace Morvane::AnalyticsSystem
