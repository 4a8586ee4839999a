#pragma once
// Banners: allowed while the remote switch "enable_MRec_ads" is off, so that
// the banner and the medium rectangle take turns on the one switch.
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class AdsConditionEnableBanner : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
