#pragma once
// The three full-screen formats, for the explicit instantiations at the end
// of each family's source file: MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsCell).

#include "ads/formats/appopen/AppOpenTypes.h"
#include "ads/formats/interstitial/InterstitialTypes.h"
#include "ads/formats/rewarded/RewardedTypes.h"

#define MORVANE_FULLSCREEN_INSTANTIATE(Family) \
    namespace Morvane::AdsSystem {             \
    template class Family<RewardedTraits>;     \
    template class Family<InterstitialTraits>; \
    template class Family<AppOpenTraits>;      \
    }
