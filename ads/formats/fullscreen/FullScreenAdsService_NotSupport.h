#pragma once
// The service a network has for a full-screen format it does not support:
// every operation reports itself to AdsErrorLogger and answers with its
// neutral value (no placements, false, nothing, a show already Failed).

#include "ads/formats/common/NotSupportPlacements.h"
#include "ads/formats/fullscreen/FullScreenAdsService.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FullScreenAdsService_NotSupport
    : public NotSupportPlacements<FullScreenAdsService<Traits>, Traits::format> {
public:
    using typename FullScreenAdsService<Traits>::ShowToken;

    void Load(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, OptionalAdsParameters parameters) override;
};

}  // namespace Morvane::AdsSystem
