#pragma once
// A full-screen service that keeps the placement lists and one cell per
// placement (RewardedAdsServiceQuickStart and its twins). A network adapter
// derives it and supplies only CreateAdsCell; the cell does the rest.
// Main thread only; its show routine runs on the network's scene object.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/formats/common/QuickStartPlacements.h"
#include "ads/formats/fullscreen/FullScreenAdsCell.h"
#include "ads/formats/fullscreen/FullScreenAdsService.h"
#include "platform/core/Routine.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FullScreenAdsServiceQuickStart
    : public QuickStartPlacements<FullScreenAdsService<Traits>, Traits, true> {
public:
    using Cell = FullScreenAdsCell<Traits>;
    using typename FullScreenAdsService<Traits>::ShowResult;
    using typename FullScreenAdsService<Traits>::ShowToken;

    bool IsReady(const std::string& placementName) override;
    void Load(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, OptionalAdsParameters parameters) override;

    // The network's own cell for one placement.
    virtual std::shared_ptr<Cell> CreateAdsCell(const AdsPlacement& placement) = 0;

    std::map<std::string, std::shared_ptr<Cell>> dictAdsCell;

private:
    // Shows the cell and finishes the token once it is no longer showing; a
    // routine stopped before (its network's object deactivated or destroyed)
    // ends the show as Failed. Owned by the network's behaviour, which owns
    // this service, so `self` outlives it.
    static platform::Routine ShowRoutine(FullScreenAdsServiceQuickStart* self, std::string placementName,
                                         std::shared_ptr<Cell> cell, ShowToken token,
                                         OptionalAdsParameters parameters);
};

}  // namespace Morvane::AdsSystem
