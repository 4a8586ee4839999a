#pragma once
// The native format's manager, owned by the facade: no busy check, only the
// conditions and a ready placement; reports every request with two phase
// events and a wait token, and reloads the placement after a show. Main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdsCondition.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsReadyData.h"
#include "ads/core/AdsSelector.h"
#include "ads/core/SubAdsManager.h"
#include "ads/formats/native/NativeEvents.h"
#include "platform/core/FieldVisitor.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

class NativeLayout;

class NativeAdsManager : public SubAdsManager {
public:
    using ShowToken = std::shared_ptr<RxSystem::WaitToken<ShowNativeResult>>;

    // Out of line: the streams are built and torn down in the manager's own file.
    NativeAdsManager();
    ~NativeAdsManager() override;
    NativeAdsManager(const NativeAdsManager&) = delete;
    NativeAdsManager& operator=(const NativeAdsManager&) = delete;

    void Fields(platform::FieldVisitor& v) {
        v("adsSelector", adsSelector);
        v("listCondition", listCondition);
    }

    ShowToken Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                   OptionalAdsParameters parameters);
    ShowToken Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                   const std::string& where, const std::string& reason);
    ShowToken Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout) {
        return Show(placementName, std::move(layout), std::nullopt);
    }
    ShowToken Show(std::shared_ptr<NativeLayout> layout, OptionalAdsParameters parameters) {
        return Show(std::string(), std::move(layout), std::move(parameters));
    }
    ShowToken Show(std::shared_ptr<NativeLayout> layout, const std::string& where,
                   const std::string& reason) {
        return Show(std::string(), std::move(layout), where, reason);
    }
    ShowToken Show(std::shared_ptr<NativeLayout> layout) {
        return Show(std::string(), std::move(layout), std::nullopt);
    }

    bool IsEnoughConditionShow();
    std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(const std::string& placementName);
    bool IsReady(const std::string& placementName);
    bool IsAnyReady();
    void Load(const std::string& placementName);
    void LoadAllPlacementNotReady() override;

    platform::Ref<AdsSelector> adsSelector;
    std::vector<platform::Ref<AdsCondition>> listCondition;
    NativePhaseEvents PhaseEvents;
    NativeEvents Events;
};

}  // namespace Morvane::AdsSystem
