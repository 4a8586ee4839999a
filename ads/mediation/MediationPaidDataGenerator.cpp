/*
 * Copies the SDK's report of a paid ad into a revenue record stamped with the mediation platform's
 * id and name.
 */
#include "ads/mediation/MediationPaidDataGenerator.h"

namespace Morvane::AdsSystem {

OnAdsPaidData MediationPaidDataGenerator::Generator(const platform::sdk::AdInfo& adInfo) {
    OnAdsPaidData data;
    data.adsServiceId = adsServiceId;
    data.adsServiceName = adsServiceName;
    data.adsNetworkName = adInfo.networkName;
    data.adsUnit = adInfo.adUnitIdentifier;
    data.adsFormat = adInfo.adFormat;
    data.revenue = adInfo.revenue;
    // The revenue is copied without conversion, so it must already be in dollars.
    data.currency = "USD";
    return data;
}

}  // namespace Morvane::AdsSystem
