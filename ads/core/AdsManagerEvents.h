#pragma once
// The facade's process-wide streams; they exist before and without a facade.

#include "ads/core/OnAdsPaidData.h"
#include "reactive/Subject.h"

namespace Morvane::AdsSystem {

class AdsManagerEvents {
public:
    // One record per ad revenue callback of a network; delivered on the main thread.
    RxSystem::Subject<OnAdsPaidData> OnAdsPaid;
};

}  // namespace Morvane::AdsSystem
