#pragma once
// Any format the removal of ads covers: allowed while ads are not removed for good.
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class AdsConditionRemovedAdsForever : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
