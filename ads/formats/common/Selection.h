#pragma once
// The checks every format manager makes before a show: its condition list and
// the choice of a ready placement over the facade's networks. Main thread.
// For the managers' source files only (it reaches the facade).

#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdsCondition.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsReadyData.h"
#include "ads/core/AdsSelector.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace Morvane::AdsSystem::Selection {

// Empty or only blanks.
inline bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && (c < '\t' || c > '\r')) return false;
    return true;
}

// An empty or blank placement name asks for any placement.
inline bool IsAnyPlacement(const std::string& placementName) {
    return IsBlank(placementName);
}

// Walks the conditions in order: an absent entry allows (with an error log
// naming the format), the first refusal ends the walk.
inline bool AllConditionsAllow(const std::vector<platform::Ref<AdsCondition>>& listCondition,
                               const char* text) {
    for (const auto& entry : listCondition) {
        AdsCondition* condition = entry.Lock();
        if (!condition) {
            platform::Log::Error(std::string("There is null ") + text + " condition in the list");
            continue;
        }
        if (!condition->CanShow()) return false;
    }
    return true;
}

// The first ready (network, placement) in list order, asking every
// not-ready placement met on the way to load. A named placement is looked
// for only on the networks that list it. A selector, when set, decides alone.
template <class ServiceOf>
std::optional<AdsReadyData> SelectReadyLoadingOnTheWay(const platform::Ref<AdsSelector>& adsSelector,
                                                       const std::string& placementName,
                                                       ServiceOf serviceOf) {
    const bool any = IsAnyPlacement(placementName);
    if (AdsSelector* selector = adsSelector.Lock())
        return any ? selector->SelectAdsReadyOrLoadIfNot()
                   : selector->SelectAdsReadyOrLoadIfNot(placementName);
    auto& networks = AdsManager::ListAdsService();
    for (std::size_t i = 0; i < networks.size(); ++i) {
        AdsService* network = networks[i].Lock();
        if (!network) continue;
        auto* service = serviceOf(*network);
        if (any) {
            for (const std::string& name : service->GetListPlacementName()) {
                if (service->IsReady(name)) return AdsReadyData(network, name);
                service->Load(name);
            }
            continue;
        }
        bool listed = false;
        for (const std::string& name : service->GetListPlacementName())
            listed = listed || name == placementName;
        if (!listed) continue;
        if (service->IsReady(placementName)) return AdsReadyData(network, placementName);
        service->Load(placementName);
    }
    return std::nullopt;
}

}  // namespace Morvane::AdsSystem::Selection
