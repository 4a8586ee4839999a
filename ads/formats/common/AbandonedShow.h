#pragma once
// A show whose step routine goes away before the show has ended: the routine
// runs on its network's scene object, which stops it when deactivated or
// destroyed. The show then ends as Failed with an error line, so the format's
// manager clears its showing state and later requests are not refused for
// good; the placement's cell is dropped, so the next request loads a new one.
// Main thread.

#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace Morvane::AdsSystem {
class AdsService;
}

namespace Morvane::AdsSystem::AbandonedShow {

// Logs "{serviceId} {format} ads show ended as Failed: the network's object
// was deactivated or destroyed. Ads Placement: {placementName}".
void LogEnded(const std::string& serviceId, const char* formatText, const std::string& placementName);

// Takes the placement's cell out of the service's dictionary (when the
// network still lives and the entry is still that cell), then destroys it.
template <class Service, class Cell>
void DropCell(const platform::Ref<AdsService>& network, Service* service, const std::string& placementName,
              const std::shared_ptr<Cell>& cell) {
    if (network.IsAlive()) {
        auto it = service->dictAdsCell.find(placementName);
        if (it != service->dictAdsCell.end() && it->second == cell) service->dictAdsCell.erase(it);
    }
    cell->Destroy();
}

}  // namespace Morvane::AdsSystem::AbandonedShow
