#pragma once
// The manager of one full-screen format (RewardedAdsManager,
// InterstitialAdsManager, AppOpenAdsManager), owned by the facade: validates a
// show request, selects a ready placement over all networks, hands the show
// to that network, keeps the show timestamps and reports every request with
// two phase events (refusals included) and a wait token of its result.
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdsCondition.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsReadyData.h"
#include "ads/core/AdsSelector.h"
#include "ads/core/SubAdsManager.h"
#include "ads/formats/fullscreen/FullScreenEvents.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FullScreenAdsManager : public SubAdsManager {
public:
    using ValidateResult = typename Traits::ValidateResult;
    using ShowResult = typename Traits::ShowResult;
    using ShowToken = std::shared_ptr<RxSystem::WaitToken<ShowResult>>;

    // Out of line: the streams are built and torn down in the manager's own file.
    FullScreenAdsManager();
    ~FullScreenAdsManager() override;
    FullScreenAdsManager(const FullScreenAdsManager&) = delete;
    FullScreenAdsManager& operator=(const FullScreenAdsManager&) = delete;

    void Fields(platform::FieldVisitor& v) {
        v("adsSelector", adsSelector);
        v("listCondition", listCondition);
    }

    // The show flow. A placement name that is empty or blank asks for any placement.
    ShowToken Show(const std::string& placementName, OptionalAdsParameters parameters);
    // Where/reason parameters; both empty pass none.
    ShowToken Show(const std::string& placementName, const std::string& where, const std::string& reason);
    ShowToken Show(const std::string& placementName) { return Show(placementName, std::nullopt); }
    ShowToken Show(OptionalAdsParameters parameters) { return Show(std::string(), std::move(parameters)); }
    // Any placement with where/reason: the form the game uses.
    ShowToken Show(const std::string& where, const std::string& reason) {
        return Show(std::string(), where, reason);
    }
    ShowToken Show() { return Show(std::string(), std::nullopt); }

    // Every condition allows a show (an absent entry allows, with an error log).
    bool IsEnoughConditionShow();
    // A ready (network, placement), asking the not-ready ones on the way to load.
    std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(const std::string& placementName);
    bool IsReady(const std::string& placementName);
    bool IsAnyReady();
    // Every network whose service is not ready for the name is asked to load it.
    void Load(const std::string& placementName);
    void LoadAllPlacementNotReady() override;

    platform::Ref<AdsSelector> adsSelector;
    std::vector<platform::Ref<AdsCondition>> listCondition;
    bool IsShowing = false;
    float LastRealTimeStartShow = -999;
    float LastRealTimeEndShow = -999;
    float LastRealTimeEndShowSuccess = -999;
    FullScreenPhaseEvents<Traits> PhaseEvents;
    CellEventsOf<Traits> Events;

private:
    void OnShowEnd(const platform::Ref<AdsService>& network, const std::string& serviceId,
                   const std::string& placementName, const OptionalAdsParameters& parameters,
                   ShowResult result);
};

}  // namespace Morvane::AdsSystem
