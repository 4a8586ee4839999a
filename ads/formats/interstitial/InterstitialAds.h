/*
 * Gives the interstitial instances of the full-screen templates their format names and keeps
 * includers from instantiating those templates again. The aliases are plain synonyms, so
 * InterstitialAdsCell and FullScreenAdsCell over InterstitialTraits are one type. The manager and
 * service names come from InterstitialTypes.h, which is enough for a header that needs only
 * pointers or references to them.
 */
#pragma once
// The Interstitial family under its own names: manager, service bases, cell, records
// and streams, all from the full-screen templates over InterstitialTraits.

#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/fullscreen/FullScreenAdsCell.h"
#include "ads/formats/fullscreen/FullScreenAdsManager.h"
#include "ads/formats/fullscreen/FullScreenAdsService.h"
#include "ads/formats/fullscreen/FullScreenAdsServiceQuickStart.h"
#include "ads/formats/fullscreen/FullScreenAdsService_NotSupport.h"
#include "ads/formats/fullscreen/FullScreenEvents.h"
#include "ads/formats/interstitial/InterstitialTypes.h"

namespace Morvane::AdsSystem {

// Member bodies such as the quick-start Load are in the family's own .cpp, where the macro of
// FullScreenInstances.h instantiates them for this format. A family added here needs such an
// instantiation too, or its users fail to link.
extern template class FullScreenAdsManager<InterstitialTraits>;
extern template class FullScreenAdsService<InterstitialTraits>;
extern template class FullScreenAdsServiceQuickStart<InterstitialTraits>;
extern template class FullScreenAdsService_NotSupport<InterstitialTraits>;
extern template class FullScreenAdsCell<InterstitialTraits>;

using InterstitialAdsServiceQuickStart = FullScreenAdsServiceQuickStart<InterstitialTraits>;
using InterstitialAdsService_NotSupport = FullScreenAdsService_NotSupport<InterstitialTraits>;
using InterstitialAdsCell = FullScreenAdsCell<InterstitialTraits>;

using OnAfterValidateInterstitialData = OnAfterValidateData<InterstitialTraits>;
using OnAfterShowInterstitialData = OnAfterShowData<InterstitialTraits>;
using OnInterstitialLoadedData = CellLoadedData<InterstitialTraits>;
using OnInterstitialLoadFailedData = CellLoadFailedData<InterstitialTraits>;
using OnInterstitialDisplayedData = CellDisplayedData<InterstitialTraits>;
using OnInterstitialDisplayFailedData = CellDisplayFailedData<InterstitialTraits>;
using OnInterstitialClosedData = CellClosedData<InterstitialTraits>;

using InterstitialPhaseEvents = FullScreenPhaseEvents<InterstitialTraits>;
using InterstitialEvents = CellEventsOf<InterstitialTraits>;

}  // namespace Morvane::AdsSystem
