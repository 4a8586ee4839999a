#pragma once
// One network's native service: the placement list, load and show. Every
// show token it returns must finish with a result. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "ads/formats/common/NotSupportPlacements.h"
#include "ads/formats/common/PlacementAdsService.h"
#include "ads/formats/common/QuickStartPlacements.h"
#include "ads/formats/native/NativeAdsCell.h"
#include "ads/formats/native/NativeLayout.h"
#include "ads/formats/native/NativeTypes.h"
#include "platform/core/Routine.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

class NativeAdsService : public PlacementAdsService {
public:
    using ShowToken = std::shared_ptr<RxSystem::WaitToken<ShowNativeResult>>;

    // Loads every listed placement that is not ready, in list order.
    void LoadAllPlacementNotReady() override;
    virtual void Load(const std::string& placementName) = 0;
    // The layout must outlive the show.
    virtual ShowToken Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                           OptionalAdsParameters parameters) = 0;
};

// A native service that keeps the placement list and one cell per placement;
// a network derives it and supplies only CreateAdsCell.
class NativeAdsServiceQuickStart : public QuickStartPlacements<NativeAdsService, NativeTraits, false> {
public:
    bool IsReady(const std::string& placementName) override;
    void Load(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                   OptionalAdsParameters parameters) override;

    virtual std::shared_ptr<NativeAdsCell> CreateAdsCell(const AdsPlacement& placement) = 0;

    std::map<std::string, std::shared_ptr<NativeAdsCell>> dictAdsCell;

private:
    // A routine stopped before the show ended (its network's object
    // deactivated or destroyed) ends it as Failed. Owned by the network's
    // behaviour, which owns this service, so `self` outlives it.
    static platform::Routine ShowRoutine(NativeAdsServiceQuickStart* self, std::string placementName,
                                         std::shared_ptr<NativeAdsCell> cell,
                                         std::shared_ptr<NativeLayout> layout,
                                         OptionalAdsParameters parameters, ShowToken token);
};

// The native service of a network without the format.
class NativeAdsService_NotSupport : public NotSupportPlacements<NativeAdsService, AdsFormat::Native> {
public:
    void Load(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                   OptionalAdsParameters parameters) override;
};

}  // namespace Morvane::AdsSystem
