#pragma once
// Interstitials: allowed during the first attempt at a level only (the saved
// attempt number below 2); the attempt number falls back once the level is won.
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class AdsConditionInterAdsPerLevel : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
