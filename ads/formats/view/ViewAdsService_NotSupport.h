#pragma once
// The banner or MRec service of a network without the format: every operation
// but Hide reports itself to AdsErrorLogger and answers with its neutral
// value (no placements, false, a show already Failed).

#include "ads/formats/common/NotSupportPlacements.h"
#include "ads/formats/view/ViewAdsService.h"

namespace Morvane::AdsSystem {

template <class Traits>
class ViewAdsService_NotSupport : public NotSupportPlacements<ViewAdsService<Traits>, Traits::format> {
public:
    using typename ViewAdsService<Traits>::Position;
    using typename ViewAdsService<Traits>::Size;
    using typename ViewAdsService<Traits>::ShowToken;

    bool IsShowing(const std::string& placementName) override;
    bool IsShowingOrWillShow(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, Position position, Size size,
                   OptionalAdsParameters parameters) override;
    void Hide(const std::string&) override {}
};

}  // namespace Morvane::AdsSystem
