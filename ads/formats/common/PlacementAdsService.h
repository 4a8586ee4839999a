#pragma once
// The part every one of a network's format services shares: the placement
// list it answers for and the questions asked over it (the names in list
// order, whether any is ready). Owned by its network; main thread only.

#include <string>
#include <vector>

#include "ads/core/AdsFormat.h"
#include "ads/core/AdsPlacement.h"
#include "ads/core/SubAdsService.h"

namespace Morvane::AdsSystem {

class PlacementAdsService : public SubAdsService {
public:
    virtual std::vector<AdsPlacement> GetListPlacement() = 0;
    virtual bool AddPlacement(const std::string& placementName, const std::string& placementKey) = 0;
    virtual bool RemovePlacement(const std::string& placementName) = 0;
    virtual void ClearListPlacement() = 0;
    virtual bool IsReady(const std::string& placementName) = 0;

    std::vector<std::string> GetListPlacementName();
    bool IsAnyReady();

protected:
    // Tells AdsErrorLogger that this service's network lacks the format; the
    // network's id is empty before its initialization has set the back-link.
    void ReportNotSupported(AdsFormat format);
};

}  // namespace Morvane::AdsSystem
