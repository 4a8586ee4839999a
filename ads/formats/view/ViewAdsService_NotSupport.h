#pragma once
// The banner or MRec service of a network without the format: every operation
// but Hide reports itself to AdsErrorLogger and answers with its neutral
// value (no placements, false, a show already Failed).

#include "ads/formats/view/ViewAdsService.h"

namespace Morvane::AdsSystem {

template <class Traits>
class ViewAdsService_NotSupport : public ViewAdsService<Traits> {
public:
    using typename ViewAdsService<Traits>::Position;
    using typename ViewAdsService<Traits>::Size;
    using typename ViewAdsService<Traits>::ShowToken;

    std::vector<AdsPlacement> GetListPlacement() override;
    bool AddPlacement(const std::string& placementName, const std::string& placementKey) override;
    bool RemovePlacement(const std::string& placementName) override;
    void ClearListPlacement() override;
    bool IsReady(const std::string& placementName) override;
    bool IsShowing(const std::string& placementName) override;
    bool IsShowingOrWillShow(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, Position position, Size size,
                   OptionalAdsParameters parameters) override;
    void Hide(const std::string&) override {}

private:
    void Report();
};

}  // namespace Morvane::AdsSystem
