/*
 * Names the rewarded versions of the shared full-screen templates, so other code can use them
 * without writing the traits. It holds only aliases and instantiation declarations; the behaviour
 * comes from the templates and from what RewardedTraits tells them. The manager and service
 * aliases come from RewardedTypes.h, which needs no full definitions for them.
 */
#pragma once
// The Rewarded family under its own names: manager, service bases, cell, records
// and streams, all from the full-screen templates over RewardedTraits.

#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/fullscreen/FullScreenAdsCell.h"
#include "ads/formats/fullscreen/FullScreenAdsManager.h"
#include "ads/formats/fullscreen/FullScreenAdsService.h"
#include "ads/formats/fullscreen/FullScreenAdsServiceQuickStart.h"
#include "ads/formats/fullscreen/FullScreenAdsService_NotSupport.h"
#include "ads/formats/fullscreen/FullScreenEvents.h"
#include "ads/formats/rewarded/RewardedTypes.h"

namespace Morvane::AdsSystem {

// These declarations keep each including file from instantiating the classes' non-inline members
// again. Each one needs a matching explicit instantiation in one source file of the program;
// without it, uses of those members fail at link time.
extern template class FullScreenAdsManager<RewardedTraits>;
extern template class FullScreenAdsService<RewardedTraits>;
extern template class FullScreenAdsServiceQuickStart<RewardedTraits>;
extern template class FullScreenAdsService_NotSupport<RewardedTraits>;
extern template class FullScreenAdsCell<RewardedTraits>;

using RewardedAdsServiceQuickStart = FullScreenAdsServiceQuickStart<RewardedTraits>;
using RewardedAdsService_NotSupport = FullScreenAdsService_NotSupport<RewardedTraits>;
using RewardedAdsCell = FullScreenAdsCell<RewardedTraits>;

using OnAfterValidateRewardedData = OnAfterValidateData<RewardedTraits>;
using OnAfterShowRewardedData = OnAfterShowData<RewardedTraits>;
using OnRewardedLoadedData = CellLoadedData<RewardedTraits>;
using OnRewardedLoadFailedData = CellLoadFailedData<RewardedTraits>;
using OnRewardedDisplayedData = CellDisplayedData<RewardedTraits>;
using OnRewardedDisplayFailedData = CellDisplayFailedData<RewardedTraits>;
using OnRewardedClosedData = CellClosedData<RewardedTraits>;
using OnEarnedRewardData = CellEarnedRewardData<RewardedTraits>;
using RewardedPhaseEvents = FullScreenPhaseEvents<RewardedTraits>;
using RewardedEvents = CellEventsOf<RewardedTraits>;

}  // namespace Morvane::AdsSystem
