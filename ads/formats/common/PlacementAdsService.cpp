/*
 * Answers the questions common to the format services through the virtual placement list and
 * IsReady, which the derived service supplies.
 */
#include "ads/formats/common/PlacementAdsService.h"

#include "ads/core/AdsErrorLogger.h"
#include "ads/core/AdsService.h"
#include "ads/formats/common/PlacementList.h"

namespace Morvane::AdsSystem {

std::vector<std::string> PlacementAdsService::GetListPlacementName() {
    return PlacementList::Names(GetListPlacement());
}

bool PlacementAdsService::IsAnyReady() {
    // Walks a copy of the names; the first ready one ends the loop, and an empty list gives false.
    for (const std::string& name : GetListPlacementName())
        if (IsReady(name)) return true;
    return false;
}

void PlacementAdsService::ReportNotSupported(AdsFormat format) {
    AdsService* network = adsService.Lock();
    AdsErrorLogger::NotSupportAdsFormat(network ? network->serviceId : std::string(), format);
}

}  // namespace Morvane::AdsSystem
