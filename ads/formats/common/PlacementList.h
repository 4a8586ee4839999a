#pragma once
// The placement list a network's format service keeps (listPlacementAndroid
// and its twin): adding that refuses a listed name, removing by name, the
// names in list order, and the placement a load or show may use. Plain
// functions on the list; main thread, as the services that own the lists.

#include <string>
#include <vector>

#include "ads/core/AdsPlacement.h"

namespace Morvane::AdsSystem::PlacementList {

// Appends (name, key) unless the name is listed already; then it logs the
// error "Cannot add <formatText> placement because exist: <name>" and refuses.
bool Add(std::vector<AdsPlacement>& list, const char* formatText, const std::string& placementName,
         const std::string& placementKey);

// Removes every placement of the name; true when there was one.
bool Remove(std::vector<AdsPlacement>& list, const std::string& placementName);

// The names, in list order.
std::vector<std::string> Names(const std::vector<AdsPlacement>& list);

// The first placement of the name, or null when there is none or its key is
// blank (a placement without an ad unit is never loaded). Valid while the list is unchanged.
const AdsPlacement* FindUsable(const std::vector<AdsPlacement>& list, const std::string& placementName);

}  // namespace Morvane::AdsSystem::PlacementList
