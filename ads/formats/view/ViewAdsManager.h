#pragma once
// The manager of the banner or the MRec (BannerAdsManager, MRecAdsManager),
// owned by the facade: validates a show request (one showing ad of the format
// unless multiple are allowed, the conditions, a ready placement), hands it to
// the selected network and reports it with two phase events and a wait token.
// Hiding keeps the loaded view for the next show. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdsCondition.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsReadyData.h"
#include "ads/core/AdsSelector.h"
#include "ads/core/SubAdsManager.h"
#include "ads/formats/view/ViewEvents.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

template <class Traits>
class ViewAdsManager : public SubAdsManager {
public:
    using Position = typename Traits::Position;
    using Size = typename Traits::Size;
    using ValidateResult = typename Traits::ValidateResult;
    using ShowResult = typename Traits::ShowResult;
    using ShowToken = std::shared_ptr<RxSystem::WaitToken<ShowResult>>;

    // Out of line: the streams are built and torn down in the manager's own file.
    ViewAdsManager();
    ~ViewAdsManager() override;
    ViewAdsManager(const ViewAdsManager&) = delete;
    ViewAdsManager& operator=(const ViewAdsManager&) = delete;

    void Fields(platform::FieldVisitor& v) {
        v("allowMultiple", allowMultiple);
        v("defaultPosition", defaultPosition);
        v("defaultSize", defaultSize);
        v("adsSelector", adsSelector);
        v("listCondition", listCondition);
    }

    // The show flow. An empty or blank name asks for any placement; where and
    // reason become the parameters (none when both are empty).
    ShowToken Show(const std::string& placementName, Position position, Size size,
                   OptionalAdsParameters parameters);
    ShowToken Show(const std::string& placementName, Position position, Size size, const std::string& where,
                   const std::string& reason) {
        return Show(placementName, position, size, WhereReason(where, reason));
    }
    ShowToken Show(const std::string& placementName, Position position, Size size) {
        return Show(placementName, position, size, std::nullopt);
    }
    ShowToken Show(Position position, Size size, OptionalAdsParameters parameters) {
        return Show(std::string(), position, size, std::move(parameters));
    }
    ShowToken Show(Position position, Size size, const std::string& where, const std::string& reason) {
        return Show(std::string(), position, size, WhereReason(where, reason));
    }
    ShowToken Show(Position position, Size size) { return Show(std::string(), position, size, std::nullopt); }
    ShowToken Show(const std::string& placementName, OptionalAdsParameters parameters) {
        return Show(placementName, defaultPosition, defaultSize, std::move(parameters));
    }
    ShowToken Show(const std::string& placementName, const std::string& where, const std::string& reason) {
        return Show(placementName, defaultPosition, defaultSize, WhereReason(where, reason));
    }
    ShowToken Show(const std::string& placementName) {
        return Show(placementName, defaultPosition, defaultSize, std::nullopt);
    }
    ShowToken Show(OptionalAdsParameters parameters) {
        return Show(std::string(), defaultPosition, defaultSize, std::move(parameters));
    }
    ShowToken Show(const std::string& where, const std::string& reason) {
        return Show(std::string(), defaultPosition, defaultSize, WhereReason(where, reason));
    }
    ShowToken Show() { return Show(std::string(), defaultPosition, defaultSize, std::nullopt); }
    // The MRec's forms with a position and the default size.
    ShowToken Show(const std::string& placementName, Position position,
                   OptionalAdsParameters parameters) requires Traits::hasPositionOnlyShows {
        return Show(placementName, position, defaultSize, std::move(parameters));
    }
    ShowToken Show(const std::string& placementName, Position position, const std::string& where,
                   const std::string& reason) requires Traits::hasPositionOnlyShows {
        return Show(placementName, position, defaultSize, WhereReason(where, reason));
    }
    ShowToken Show(const std::string& placementName,
                   Position position) requires Traits::hasPositionOnlyShows {
        return Show(placementName, position, defaultSize, std::nullopt);
    }
    ShowToken Show(Position position,
                   OptionalAdsParameters parameters) requires Traits::hasPositionOnlyShows {
        return Show(std::string(), position, defaultSize, std::move(parameters));
    }
    ShowToken Show(Position position, const std::string& where,
                   const std::string& reason) requires Traits::hasPositionOnlyShows {
        return Show(std::string(), position, defaultSize, WhereReason(where, reason));
    }
    ShowToken Show(Position position) requires Traits::hasPositionOnlyShows {
        return Show(std::string(), position, defaultSize, std::nullopt);
    }

    // Hides the placement on every network; frees the single-showing slot when it held that name.
    void Hide(const std::string& placementName);
    void HideAll();
    bool IsReady(const std::string& placementName);
    bool IsAnyReady();
    bool IsShowing(const std::string& placementName) requires Traits::hasShowingQueries;
    bool IsAnyShowing() requires Traits::hasShowingQueries;
    bool IsShowingOrWillShow(const std::string& placementName) requires Traits::hasShowingQueries;
    bool IsAnyShowingOrWillShow() requires Traits::hasShowingQueries;
    void LoadAllPlacementNotReady() override;
    bool IsEnoughConditionShow();
    // A ready (network, placement); it loads nothing.
    std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(const std::string& placementName);

    bool allowMultiple = false;
    Position defaultPosition = Traits::defaultPosition;
    Size defaultSize = Traits::DefaultSize();
    platform::Ref<AdsSelector> adsSelector;
    std::vector<platform::Ref<AdsCondition>> listCondition;
    ViewPhaseEvents<Traits> PhaseEvents;
    ViewCellEvents<Traits> Events;
    // The accepted placement while multiple are not allowed
    // (singleBannerPlacementNameShowing, singleMRecPlacementNameShowing).
    std::optional<std::string> singlePlacementNameShowing;

private:
    static OptionalAdsParameters WhereReason(const std::string& where, const std::string& reason);
};

}  // namespace Morvane::AdsSystem
