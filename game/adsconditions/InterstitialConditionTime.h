#pragma once
// Interstitials: allowed once the remote "inter_interval" seconds of real time
// have passed since the last interstitial that ended with success.
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class InterstitialConditionTime : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
