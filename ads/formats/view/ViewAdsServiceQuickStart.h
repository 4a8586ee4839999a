#pragma once
// A banner or MRec service that keeps the placement list and one cell per
// placement shown so far (BannerAdsServiceQuickStart, MRecAdsServiceQuickStart).
// A network adapter derives it and supplies only CreateAdsCell. The cell is
// built and loaded at the placement's first show and kept through hides; a
// failed cell is replaced at the next show. Main thread; the first show's
// routine runs on the network's scene object.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/formats/common/QuickStartPlacements.h"
#include "ads/formats/view/ViewAdsCell.h"
#include "ads/formats/view/ViewAdsService.h"
#include "platform/core/Routine.h"

namespace Morvane::AdsSystem {

// It reads the Android list only: these formats read no other.
template <class Traits>
class ViewAdsServiceQuickStart : public QuickStartPlacements<ViewAdsService<Traits>, Traits, false> {
public:
    using Cell = ViewAdsCell<Traits>;
    using typename ViewAdsService<Traits>::Position;
    using typename ViewAdsService<Traits>::Size;
    using typename ViewAdsService<Traits>::ShowResult;
    using typename ViewAdsService<Traits>::ShowToken;

    // Ready unless showing: the view is made on demand.
    bool IsReady(const std::string& placementName) override;
    bool IsShowing(const std::string& placementName) override;
    bool IsShowingOrWillShow(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, Position position, Size size,
                   OptionalAdsParameters parameters) override;
    void Hide(const std::string& placementName) override;

    // The network's own cell for one placement, at the position and size of its first show.
    virtual std::shared_ptr<Cell> CreateAdsCell(const AdsPlacement& placement, Position position,
                                                Size size) = 0;

    std::map<std::string, std::shared_ptr<Cell>> dictAdsCell;

private:
    std::shared_ptr<Cell> Find(const std::string& placementName) const;
    // Builds and loads the cell, then finishes the token once it is no longer
    // loading; a routine stopped before (its network's object deactivated or
    // destroyed) ends the show as Failed and drops the cell. Owned by the
    // network's behaviour, which owns this service, so `self` outlives it.
    static platform::Routine ShowRoutine(ViewAdsServiceQuickStart* self, AdsPlacement placement,
                                         Position position, Size size, OptionalAdsParameters parameters,
                                         ShowToken token);
};

}  // namespace Morvane::AdsSystem
