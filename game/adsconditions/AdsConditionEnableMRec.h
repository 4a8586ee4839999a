#pragma once
// Medium rectangles: allowed while the remote switch "enable_MRec_ads" is on.
// Asked by a format manager before each show. Main thread.

#include "ads/core/AdsCondition.h"

class AdsConditionEnableMRec : public Morvane::AdsSystem::AdsCondition {
public:
    bool CanShow() override;
};
