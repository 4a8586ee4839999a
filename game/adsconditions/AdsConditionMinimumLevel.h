#pragma once
// Interstitials: allowed from the remote "inter_min_level_show" level on
// (the saved current level).
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class AdsConditionMinimumLevel : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
