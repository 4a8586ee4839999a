#pragma once
// The service a network has for a full-screen format it does not support:
// every operation reports itself to AdsErrorLogger and answers with its
// neutral value (no placements, false, nothing, a show already Failed).

#include "ads/formats/fullscreen/FullScreenAdsService.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FullScreenAdsService_NotSupport : public FullScreenAdsService<Traits> {
public:
    using typename FullScreenAdsService<Traits>::ShowToken;

    std::vector<AdsPlacement> GetListPlacement() override;
    bool AddPlacement(const std::string& placementName, const std::string& placementKey) override;
    bool RemovePlacement(const std::string& placementName) override;
    void ClearListPlacement() override;
    bool IsReady(const std::string& placementName) override;
    void Load(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, OptionalAdsParameters parameters) override;

private:
    void Report();
};

}  // namespace Morvane::AdsSystem
