#pragma once
// The facade's networks, each with its service of one format (the traits'
// ServiceOf): the walks every format manager makes over them. Main thread.
// For the managers' source files only (it reaches the facade).

#include <cstddef>
#include <string>

#include "ads/core/AdsConst.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"
#include "ads/core/AdsUtility.h"
#include "platform/core/Ref.h"

namespace Morvane::AdsSystem::FormatNetworks {

// Calls f(network, service) for every network of the facade's list that is
// alive, in list order; f returns true to stop the walk. True when it stopped.
template <class Traits, class F>
bool ForEachService(F f) {
    auto& networks = AdsManager::ListAdsService();
    for (std::size_t i = 0; i < networks.size(); ++i)
        if (AdsService* network = networks[i].Lock())
            if (f(*network, *Traits::ServiceOf(*network))) return true;
    return false;
}

// Some network's service is ready for the placement.
template <class Traits>
bool IsReady(const std::string& placementName) {
    return ForEachService<Traits>([&](AdsService&, auto& service) { return service.IsReady(placementName); });
}

// Some network's service has a ready placement.
template <class Traits>
bool IsAnyReady() {
    return ForEachService<Traits>([](AdsService&, auto& service) { return service.IsAnyReady(); });
}

// Every network whose service is not ready for the placement is asked to load it.
template <class Traits>
void Load(const std::string& placementName) {
    ForEachService<Traits>([&](AdsService&, auto& service) {
        if (!service.IsReady(placementName)) service.Load(placementName);
        return false;
    });
}

// Every network's service loads its placements that are not ready.
template <class Traits>
void LoadAllPlacementNotReady() {
    ForEachService<Traits>([](AdsService&, auto& service) {
        service.LoadAllPlacementNotReady();
        return false;
    });
}

// After a show has ended, the network that showed loads the placement again
// (unless it is ready) once the reload delay has passed; a network gone by then is skipped.
template <class Traits>
void LoadAfterShow(platform::Ref<AdsService> network, std::string placementName) {
    AdsUtility::CallDelay_LoadsAdsAfterShow(AdsConst::delayTimeLoadAfterEndShow, [network, placementName] {
        AdsService* service = network.Lock();
        if (!service) return;
        auto* formatService = Traits::ServiceOf(*service);
        if (!formatService->IsReady(placementName)) formatService->Load(placementName);
    });
}

}  // namespace Morvane::AdsSystem::FormatNetworks
