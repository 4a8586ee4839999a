#pragma once
// Builds the where/reason dictionary of a show request. Any thread.

#include <string>

#include "ads/core/AdsParameters.h"

namespace Morvane::AdsSystem::Core {

class ParametersWhereReason {
public:
    static constexpr const char* where_key = "where";
    static constexpr const char* reason_key = "reason";
    // A dictionary with "where" and "reason" for each text that is not empty;
    // possibly empty, never absent.
    static AdsParameters Create(const std::string& where, const std::string& reason);
};

}  // namespace Morvane::AdsSystem::Core
