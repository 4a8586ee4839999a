#pragma once
// App-open ads: allowed while the remote switch "enable_app_open_ads" is on.
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class AppOpenAdsConfig : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
