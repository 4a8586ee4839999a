#pragma once
// The checks every analytics call passes before it reaches the back ends.
// Each refusal writes its own error log. There are no length, character or
// type rules here: a text of spaces passes, and the back ends judge types.
// Null inputs are null pointers. Main thread (the log is the only state).

#include <optional>
#include <string>
#include <vector>

#include "services/analytics/ParameterObject.h"

namespace Morvane::AnalyticsSystem {

class AnalyticsUtility {
public:
    static bool IsValidEventName(const std::string& name);
    static bool IsValidParameterName(const std::string& name);
    // Refused when null, nameless, valueless or an empty text, in that order.
    static bool IsValidParameter(const ParameterObject* parameter);
    // Refused when null or at the first refused element.
    static bool IsValidListParameter(const std::vector<ParameterObject>* listParameter);
    // The entries as parameters, in order; nothing at the first refused entry
    // and, silently, for an empty dictionary.
    static std::optional<std::vector<ParameterObject>> CheckValidAndConvertDictParameterToListParameter(
        const DictParameter* dictParameter);
};

}  // namespace Morvane::AnalyticsSystem
