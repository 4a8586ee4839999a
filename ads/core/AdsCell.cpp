/*
 * Builds the common part of a cell, taking the network's id at once because the Ref may no longer
 * lock when a log line needs it.
 */
#include "ads/core/AdsCell.h"

#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

namespace {
// Gives an empty id when the service is already gone.
std::string IdOf(const platform::Ref<AdsService>& service) {
    AdsService* s = service.Lock();
    return s ? s->serviceId : std::string();
}
}  // namespace

AdsCell::AdsCell(platform::Ref<AdsService> adsService, AdsPlacement adsPlacement)
    : adsService(adsService), adsPlacement(std::move(adsPlacement)), serviceIdText(IdOf(adsService)) {}

}  // namespace Morvane::AdsSystem
