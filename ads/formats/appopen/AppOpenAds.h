/*
 * Gives users of app-open ads one include with the complete templates behind the short names. The
 * enumerations and traits come from AppOpenTypes.h, which suffices where only a pointer or a name
 * is needed. The aliases create no new types: AppOpenAdsCell and FullScreenAdsCell<AppOpenTraits>
 * are interchangeable.
 */
#pragma once
// The AppOpen family under its own names: manager, service bases, cell, records
// and streams, all from the full-screen templates over AppOpenTraits.

#include "ads/formats/appopen/AppOpenTypes.h"
#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/fullscreen/FullScreenAdsCell.h"
#include "ads/formats/fullscreen/FullScreenAdsManager.h"
#include "ads/formats/fullscreen/FullScreenAdsService.h"
#include "ads/formats/fullscreen/FullScreenAdsServiceQuickStart.h"
#include "ads/formats/fullscreen/FullScreenAdsService_NotSupport.h"
#include "ads/formats/fullscreen/FullScreenEvents.h"

namespace Morvane::AdsSystem {

// These declarations stop each including unit from instantiating the classes implicitly. One
// source file of the program must therefore instantiate each of them explicitly, or calls to their
// non-inline members fail to link.
extern template class FullScreenAdsManager<AppOpenTraits>;
extern template class FullScreenAdsService<AppOpenTraits>;
extern template class FullScreenAdsServiceQuickStart<AppOpenTraits>;
extern template class FullScreenAdsService_NotSupport<AppOpenTraits>;
extern template class FullScreenAdsCell<AppOpenTraits>;

using AppOpenAdsServiceQuickStart = FullScreenAdsServiceQuickStart<AppOpenTraits>;
using AppOpenAdsService_NotSupport = FullScreenAdsService_NotSupport<AppOpenTraits>;
using AppOpenAdsCell = FullScreenAdsCell<AppOpenTraits>;

using OnAfterValidateAppOpenData = OnAfterValidateData<AppOpenTraits>;
using OnAfterShowAppOpenData = OnAfterShowData<AppOpenTraits>;
using OnAppOpenLoadedData = CellLoadedData<AppOpenTraits>;
using OnAppOpenLoadFailedData = CellLoadFailedData<AppOpenTraits>;
using OnAppOpenDisplayedData = CellDisplayedData<AppOpenTraits>;
using OnAppOpenDisplayFailedData = CellDisplayFailedData<AppOpenTraits>;
using OnAppOpenClosedData = CellClosedData<AppOpenTraits>;

using AppOpenPhaseEvents = FullScreenPhaseEvents<AppOpenTraits>;
using AppOpenEvents = CellEventsOf<AppOpenTraits>;

}  // namespace Morvane::AdsSystem
