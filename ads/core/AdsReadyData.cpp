/*
 * Locks the network reference on each call, so the id is read live, not cached.
 */
#include "ads/core/AdsReadyData.h"

#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

std::string AdsReadyData::AdsServiceId() const {
    AdsService* service = adsService.Lock();
    return service ? service->serviceId : std::string();
}

}  // namespace Morvane::AdsSystem
