/*
 * Names the medium rectangle's instances of the view-format templates, so that code can say
 * MRecAdsCell without spelling out the template and its traits. The names are aliases, not derived
 * classes, so a value made under either spelling has the same type.
 */
#pragma once
// The mRec family under its own names: manager, service bases, cell, records
// and streams, all from the view-format templates over MRecTraits.

#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/mrec/MRecTypes.h"
#include "ads/formats/view/ViewAdsCell.h"
#include "ads/formats/view/ViewAdsManager.h"
#include "ads/formats/view/ViewAdsService.h"
#include "ads/formats/view/ViewAdsServiceQuickStart.h"
#include "ads/formats/view/ViewAdsService_NotSupport.h"
#include "ads/formats/view/ViewEvents.h"

namespace Morvane::AdsSystem {

// An extern declaration stops the implicit instantiation of non-inline members wherever this
// header is included, so the program needs one explicit instantiation of each template for
// MRecTraits.
extern template class ViewAdsManager<MRecTraits>;
extern template class ViewAdsService<MRecTraits>;
extern template class ViewAdsServiceQuickStart<MRecTraits>;
extern template class ViewAdsService_NotSupport<MRecTraits>;
extern template class ViewAdsCell<MRecTraits>;

using MRecAdsServiceQuickStart = ViewAdsServiceQuickStart<MRecTraits>;
using MRecAdsService_NotSupport = ViewAdsService_NotSupport<MRecTraits>;
using MRecAdsCell = ViewAdsCell<MRecTraits>;

using OnAfterValidateMRecData = OnAfterValidateData<MRecTraits>;
using OnAfterShowMRecData = OnAfterShowData<MRecTraits>;
using OnMRecLoadedData = CellLoadedData<MRecTraits>;
using OnMRecLoadFailedData = CellLoadFailedData<MRecTraits>;
using OnMRecDisplayedData = CellDisplayedData<MRecTraits>;
using OnMRecClosedData = CellClosedData<MRecTraits>;
using MRecPhaseEvents = ViewPhaseEvents<MRecTraits>;
using MRecEvents = ViewCellEvents<MRecTraits>;

}  // namespace Morvane::AdsSystem
