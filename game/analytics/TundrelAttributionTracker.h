#pragma once
// The two level milestones the level flow announces when it settles a won
// level: level 10 emits onLevel10Complete and then onComplete5Level; every
// other won level divisible by 5 emits onComplete5Level alone. The streams
// live for the process. Main-thread delivery.

#include "reactive/Subject.h"

namespace AnalyticsSystem {

class TundrelAttributionTracker {
public:
    static inline Morvane::RxSystem::Subject<> onLevel10Complete;
    static inline Morvane::RxSystem::Subject<> onComplete5Level;
};

}  // namespace AnalyticsSystem
