#pragma once
// The where/reason dictionary that travels with a show request into its
// phase events and cell records. Absent (nullopt) and empty are different:
// a record without a dictionary has no "where", not an empty one.

#include <map>
#include <optional>
#include <string>

namespace Morvane::AdsSystem {

using AdsParameters = std::map<std::string, std::string>;
using OptionalAdsParameters = std::optional<AdsParameters>;

}  // namespace Morvane::AdsSystem
