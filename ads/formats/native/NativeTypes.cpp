/*
 * Connects the native traits to a network's service and to the facade's manager; Manager returns
 * null while there is no facade.
 */
#include "ads/formats/native/NativeTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

NativeAdsService* NativeTraits::ServiceOf(AdsService& network) {
    return network.Native();
}

NativeAdsManager* NativeTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->native : nullptr;
}

}  // namespace Morvane::AdsSystem
