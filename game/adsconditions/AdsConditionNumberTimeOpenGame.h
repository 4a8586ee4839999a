#pragma once
// App-open ads: allowed from the remote
// "app_open_ads_min_number_of_time_open_game"-th app start on (the saved count).
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class AdsConditionNumberTimeOpenGame : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
