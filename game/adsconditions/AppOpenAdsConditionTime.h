#pragma once
// App-open ads: allowed once the remote "app_open_ads_interval" seconds of real
// time have passed since the last successful interstitial, rewarded and
// app-open ad, tested in that order.
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class AppOpenAdsConditionTime : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
