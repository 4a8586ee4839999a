#include "ads/formats/view/ViewAdsManager.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"
#include "ads/core/ParametersWhereReason.h"
#include "ads/formats/common/Selection.h"
#include "ads/formats/view/ViewAdsService.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

namespace {

// The networks of the facade's list that are alive, in list order.
template <class Traits, class F>
void ForEachService(F f) {
    auto& networks = AdsManager::ListAdsService();
    for (std::size_t i = 0; i < networks.size(); ++i)
        if (AdsService* network = networks[i].Lock())
            if (f(*network, *Traits::ServiceOf(*network))) return;
}

}  // namespace

template <class Traits>
OptionalAdsParameters ViewAdsManager<Traits>::WhereReason(const std::string& where,
                                                          const std::string& reason) {
    AdsParameters parameters = Core::ParametersWhereReason::Create(where, reason);
    if (parameters.empty()) return std::nullopt;
    return parameters;
}

template <class Traits>
auto ViewAdsManager<Traits>::Show(const std::string& placementName, Position position, Size size,
                                  OptionalAdsParameters parameters) -> ShowToken {
    std::optional<int> refusal;
    std::optional<AdsReadyData> selected;
    AdsService* network = nullptr;
    if (!allowMultiple && singlePlacementNameShowing && !Selection::IsBlank(*singlePlacementNameShowing)) {
        platform::Log::Info(std::string("Another ") + Traits::text + " is showing");
        refusal = static_cast<int>(ValidateResult::Pending);
    } else if (!IsEnoughConditionShow()) {
        platform::Log::Info(std::string("Not enough condition to show ") + Traits::text);
        refusal = static_cast<int>(ValidateResult::NotEnoughCondition);
    } else {
        selected = SelectAdsReadyOrLoadIfNot(placementName);
        if (selected) network = selected->adsService.Lock();
        if (!network) {
            platform::Log::Info("No ads ready");
            refusal = static_cast<int>(ValidateResult::NoAdsServiceReady);
        }
    }
    if (refusal) {
        PhaseEvents.OnAfterValidate.Emit(OnAfterValidateData<Traits>(static_cast<ValidateResult>(*refusal),
                                                                     std::nullopt, std::nullopt, parameters));
        PhaseEvents.OnAfterShow.Emit(OnAfterShowData<Traits>(static_cast<ShowResult>(*refusal), std::nullopt,
                                                             std::nullopt, parameters));
        return RxSystem::WaitToken<ShowResult>::CreateHasResulted(static_cast<ShowResult>(*refusal));
    }

    const std::string serviceId = network->serviceId;
    const std::string name = selected->placementName;
    if (!allowMultiple) singlePlacementNameShowing = name;
    PhaseEvents.OnAfterValidate.Emit(
        OnAfterValidateData<Traits>(ValidateResult::Success, serviceId, name, parameters));
    ShowToken token = Traits::ServiceOf(*network)->Show(name, position, size, parameters);
    if (!token) token = RxSystem::WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    platform::Ref<AdsManager> facade(AdsManager::Instance());
    token->OnFinish([this, facade, serviceId, name, parameters](RxSystem::WaitToken<ShowResult>& t) {
        if (!facade.IsAlive()) return;
        const ShowResult result = t.HasResulted() ? t.Result() : ShowResult::Failed;
        if (result != ShowResult::Success) singlePlacementNameShowing.reset();
        PhaseEvents.OnAfterShow.Emit(OnAfterShowData<Traits>(result, serviceId, name, parameters));
    });
    return token;
}

template <class Traits>
void ViewAdsManager<Traits>::Hide(const std::string& placementName) {
    ForEachService<Traits>([&](AdsService&, ViewAdsService<Traits>& service) {
        service.Hide(placementName);
        return false;
    });
    if (singlePlacementNameShowing == placementName) singlePlacementNameShowing.reset();
}

template <class Traits>
void ViewAdsManager<Traits>::HideAll() {
    ForEachService<Traits>([](AdsService&, ViewAdsService<Traits>& service) {
        service.HideAll();
        return false;
    });
    singlePlacementNameShowing.reset();
}

template <class Traits>
bool ViewAdsManager<Traits>::IsReady(const std::string& placementName) {
    bool any = false;
    ForEachService<Traits>(
        [&](AdsService&, ViewAdsService<Traits>& s) { return any = s.IsReady(placementName); });
    return any;
}

template <class Traits>
bool ViewAdsManager<Traits>::IsAnyReady() {
    bool any = false;
    ForEachService<Traits>([&](AdsService&, ViewAdsService<Traits>& s) { return any = s.IsAnyReady(); });
    return any;
}

template <class Traits>
bool ViewAdsManager<Traits>::IsShowing(const std::string& placementName) requires Traits::hasShowingQueries {
    bool any = false;
    ForEachService<Traits>(
        [&](AdsService&, ViewAdsService<Traits>& s) { return any = s.IsShowing(placementName); });
    return any;
}

template <class Traits>
bool ViewAdsManager<Traits>::IsAnyShowing() requires Traits::hasShowingQueries {
    bool any = false;
    ForEachService<Traits>([&](AdsService&, ViewAdsService<Traits>& s) { return any = s.IsAnyShowing(); });
    return any;
}

template <class Traits>
bool ViewAdsManager<Traits>::IsShowingOrWillShow(
    const std::string& placementName) requires Traits::hasShowingQueries {
    bool any = false;
    ForEachService<Traits>(
        [&](AdsService&, ViewAdsService<Traits>& s) { return any = s.IsShowingOrWillShow(placementName); });
    return any;
}

template <class Traits>
bool ViewAdsManager<Traits>::IsAnyShowingOrWillShow() requires Traits::hasShowingQueries {
    bool any = false;
    ForEachService<Traits>(
        [&](AdsService&, ViewAdsService<Traits>& s) { return any = s.IsAnyShowingOrWillShow(); });
    return any;
}

template <class Traits>
void ViewAdsManager<Traits>::LoadAllPlacementNotReady() {
    ForEachService<Traits>([](AdsService&, ViewAdsService<Traits>& s) {
        s.LoadAllPlacementNotReady();
        return false;
    });
}

template <class Traits>
bool ViewAdsManager<Traits>::IsEnoughConditionShow() {
    return Selection::AllConditionsAllow(listCondition, Traits::text);
}

template <class Traits>
std::optional<AdsReadyData> ViewAdsManager<Traits>::SelectAdsReadyOrLoadIfNot(
    const std::string& placementName) {
    const bool any = Selection::IsAnyPlacement(placementName);
    if (AdsSelector* selector = adsSelector.Lock())
        return any ? selector->SelectAdsReadyOrLoadIfNot()
                   : selector->SelectAdsReadyOrLoadIfNot(placementName);
    std::optional<AdsReadyData> found;
    ForEachService<Traits>([&](AdsService& network, ViewAdsService<Traits>& service) {
        for (const std::string& name : service.GetListPlacementName()) {
            if (!any && name != placementName) continue;
            if (service.IsReady(name)) {
                found = AdsReadyData(&network, name);
                return true;
            }
            if (!any) break;
        }
        return false;
    });
    return found;
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/view/ViewInstances.h"
MORVANE_VIEW_INSTANTIATE(ViewAdsManager)
