#pragma once
// The streams of a full-screen format manager: the two phase events of every
// show request, and the cell events. The rewarded format's cell events add
// the earned reward (CellEventsOf picks the right set). Created with the
// manager; delivered on the main thread.

#include <type_traits>

#include "ads/formats/common/FormatEventData.h"
#include "reactive/Subject.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FullScreenPhaseEvents {
public:
    RxSystem::Subject<OnAfterValidateData<Traits>> OnAfterValidate;
    RxSystem::Subject<OnAfterShowData<Traits>> OnAfterShow;
};

template <class Traits>
class FullScreenCellEvents {
public:
    RxSystem::Subject<CellLoadedData<Traits>> OnLoaded;
    RxSystem::Subject<CellLoadFailedData<Traits>> OnLoadFailed;
    RxSystem::Subject<CellDisplayedData<Traits>> OnDisplayed;
    RxSystem::Subject<CellDisplayFailedData<Traits>> OnDisplayFailed;
    RxSystem::Subject<CellClosedData<Traits>> OnClosed;
};

template <class Traits>
class FullScreenRewardCellEvents : public FullScreenCellEvents<Traits> {
public:
    RxSystem::Subject<CellEarnedRewardData<Traits>> OnEarnedReward;
};

template <class Traits>
using CellEventsOf =
    std::conditional_t<Traits::hasReward, FullScreenRewardCellEvents<Traits>, FullScreenCellEvents<Traits>>;

}  // namespace Morvane::AdsSystem
