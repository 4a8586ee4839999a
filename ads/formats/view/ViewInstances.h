#pragma once
// The banner and the MRec, for the explicit instantiations at the end of each
// family's source file: MORVANE_VIEW_INSTANTIATE(ViewAdsCell).

#include "ads/formats/banner/BannerTypes.h"
#include "ads/formats/mrec/MRecTypes.h"

#define MORVANE_VIEW_INSTANTIATE(Family) \
    namespace Morvane::AdsSystem {       \
    template class Family<BannerTraits>; \
    template class Family<MRecTraits>;   \
    }
