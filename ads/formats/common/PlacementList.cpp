/*
 * Searches a caller-owned vector linearly by exact name, keeping insertion order and holding no
 * state of its own.
 */
#include "ads/formats/common/PlacementList.h"

#include <algorithm>

#include "ads/formats/common/Selection.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem::PlacementList {

bool Add(std::vector<AdsPlacement>& list, const char* formatText, const std::string& placementName,
         const std::string& placementKey) {
    for (const AdsPlacement& p : list) {
        if (p.name == placementName) {
            // The listed entry keeps its old key: changing a key takes a Remove and then an Add.
            platform::Log::Error(std::string("Cannot add ") + formatText +
                                 " placement because exist: " + placementName);
            return false;
        }
    }
    list.emplace_back(placementName, placementKey);
    return true;
}

bool Remove(std::vector<AdsPlacement>& list, const std::string& placementName) {
    // erase_if returns how many entries went, so a name missing from the list gives 0 and thus
    // false.
    return std::erase_if(list, [&](const AdsPlacement& p) { return p.name == placementName; }) > 0;
}

std::vector<std::string> Names(const std::vector<AdsPlacement>& list) {
    std::vector<std::string> names;
    for (const AdsPlacement& placement : list) names.push_back(placement.name);
    return names;
}

const AdsPlacement* FindUsable(const std::vector<AdsPlacement>& list, const std::string& placementName) {
    auto placement = std::find_if(list.begin(), list.end(),
                                  [&](const AdsPlacement& p) { return p.name == placementName; });
    // Only the first match is judged: with ("a", "  ") listed before ("a", "k"), the answer for
    // "a" is null.
    if (placement == list.end() || Selection::IsBlank(placement->key)) return nullptr;
    return &*placement;
}

}  // namespace Morvane::AdsSystem::PlacementList
