/*
 * Gives users of banner ads one include with the complete view templates behind the short names.
 * Code that only names the manager or the service can include BannerTypes.h instead. The aliases
 * and the template names over BannerTraits denote the same types.
 */
#pragma once
// The banner family under its own names: manager, service bases, cell, records
// and streams, all from the view-format templates over BannerTraits.

#include "ads/formats/banner/BannerTypes.h"
#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/view/ViewAdsCell.h"
#include "ads/formats/view/ViewAdsManager.h"
#include "ads/formats/view/ViewAdsService.h"
#include "ads/formats/view/ViewAdsServiceQuickStart.h"
#include "ads/formats/view/ViewAdsService_NotSupport.h"
#include "ads/formats/view/ViewEvents.h"

namespace Morvane::AdsSystem {

// Including units do not instantiate these classes implicitly, so each needs one explicit
// instantiation in a source file; without it, non-inline members are unresolved at link time.
extern template class ViewAdsManager<BannerTraits>;
extern template class ViewAdsService<BannerTraits>;
extern template class ViewAdsServiceQuickStart<BannerTraits>;
extern template class ViewAdsService_NotSupport<BannerTraits>;
extern template class ViewAdsCell<BannerTraits>;

using BannerAdsServiceQuickStart = ViewAdsServiceQuickStart<BannerTraits>;
using BannerAdsService_NotSupport = ViewAdsService_NotSupport<BannerTraits>;
using BannerAdsCell = ViewAdsCell<BannerTraits>;

using OnAfterValidateBannerData = OnAfterValidateData<BannerTraits>;
using OnAfterShowBannerData = OnAfterShowData<BannerTraits>;
using OnBannerLoadedData = CellLoadedData<BannerTraits>;
using OnBannerLoadFailedData = CellLoadFailedData<BannerTraits>;
using OnBannerDisplayedData = CellDisplayedData<BannerTraits>;
using OnBannerClosedData = CellClosedData<BannerTraits>;
using BannerPhaseEvents = ViewPhaseEvents<BannerTraits>;
using BannerEvents = ViewCellEvents<BannerTraits>;

}  // namespace Morvane::AdsSystem
