#pragma once
// A full-screen service that keeps the placement lists and one cell per
// placement (RewardedAdsServiceQuickStart and its twins). A network adapter
// derives it and supplies only CreateAdsCell; the cell does the rest.
// Main thread only; its show routine runs on the network's scene object.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/formats/fullscreen/FullScreenAdsCell.h"
#include "ads/formats/fullscreen/FullScreenAdsService.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Routine.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FullScreenAdsServiceQuickStart : public FullScreenAdsService<Traits> {
public:
    using Cell = FullScreenAdsCell<Traits>;
    using typename FullScreenAdsService<Traits>::ShowResult;
    using typename FullScreenAdsService<Traits>::ShowToken;

    void Fields(platform::FieldVisitor& v) {
        v("listPlacementAndroid", listPlacementAndroid);
        v("listPlacementIos", listPlacementIos);
    }

    // The list of the platform the app runs on (iOS, else Android).
    std::vector<AdsPlacement>& ListPlacement();

    std::vector<AdsPlacement> GetListPlacement() override;
    bool AddPlacement(const std::string& placementName, const std::string& placementKey) override;
    bool RemovePlacement(const std::string& placementName) override;
    void ClearListPlacement() override;
    bool IsReady(const std::string& placementName) override;
    void Load(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, OptionalAdsParameters parameters) override;

    // The network's own cell for one placement.
    virtual std::shared_ptr<Cell> CreateAdsCell(const AdsPlacement& placement) = 0;

    std::vector<AdsPlacement> listPlacementAndroid{AdsPlacement(AdsPlacement::defaultName, "")};
    std::vector<AdsPlacement> listPlacementIos{AdsPlacement(AdsPlacement::defaultName, "")};
    std::map<std::string, std::shared_ptr<Cell>> dictAdsCell;

private:
    // Shows the cell and finishes the token once it is no longer showing.
    // Owned by the network's behaviour, which owns this service, so `self` outlives it.
    static platform::Routine ShowRoutine(FullScreenAdsServiceQuickStart* self, std::string placementName,
                                         std::shared_ptr<Cell> cell, ShowToken token,
                                         OptionalAdsParameters parameters);
};

}  // namespace Morvane::AdsSystem
