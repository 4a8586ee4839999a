#pragma once
// The streams of a banner or MRec manager: the two phase events of every show
// request, and the cell events. Created with the manager; delivered on the
// main thread.

#include "ads/formats/common/FormatEventData.h"
#include "reactive/Subject.h"

namespace Morvane::AdsSystem {

template <class Traits>
class ViewPhaseEvents {
public:
    RxSystem::Subject<OnAfterValidateData<Traits>> OnAfterValidate;
    RxSystem::Subject<OnAfterShowData<Traits>> OnAfterShow;
};

template <class Traits>
class ViewCellEvents {
public:
    RxSystem::Subject<CellLoadedData<Traits>> OnLoaded;
    RxSystem::Subject<CellLoadFailedData<Traits>> OnLoadFailed;
    RxSystem::Subject<CellDisplayedData<Traits>> OnDisplayed;
    RxSystem::Subject<CellClosedData<Traits>> OnClosed;
};

}  // namespace Morvane::AdsSystem
