#pragma once
// The base of the cell records: the network and the placement of the cell
// that reported, besides the request's where/reason. Built on the main thread.

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsPlacement.h"
#include "platform/core/Ref.h"

namespace Morvane::AdsSystem {
class AdsService;
}

namespace Morvane::AdsSystem::Core {

class AdsCellEventDataBase : public AdsEventDataBase {
public:
    AdsCellEventDataBase() = default;
    AdsCellEventDataBase(platform::Ref<AdsService> adsService, AdsPlacement adsPlacement,
                         OptionalAdsParameters parameters)
        : AdsEventDataBase(std::move(parameters)),
          adsService(adsService),
          adsPlacement(std::move(adsPlacement)) {}

    platform::Ref<AdsService> adsService;
    AdsPlacement adsPlacement;
};

}  // namespace Morvane::AdsSystem::Core
