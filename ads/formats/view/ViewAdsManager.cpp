/*
 * Validates show requests, hands them to one network's service and reports the outcome, while
 * hides and queries go to the networks' services through ForEachService. A show passes the
 * single-showing slot first, then ShowRequest::Choose, then emits OnAfterValidate, calls the
 * network, and emits OnAfterShow from the finish handler of the network's token. The slot
 * singlePlacementNameShowing ties the calls together: Show fills it, and a show that does not
 * succeed, a Hide of that name or HideAll empties it. The visitors given to ForEachService return
 * true to end the walk and false to go on to the next network.
 */
#include "ads/formats/view/ViewAdsManager.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"
#include "ads/core/ParametersWhereReason.h"
#include "ads/formats/common/FormatNetworks.h"
#include "ads/formats/common/Selection.h"
#include "ads/formats/common/ShowRequest.h"
#include "ads/formats/view/ViewAdsService.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

template <class Traits>
ViewAdsManager<Traits>::ViewAdsManager() = default;
template <class Traits>
ViewAdsManager<Traits>::~ViewAdsManager() = default;

using FormatNetworks::ForEachService;

template <class Traits>
OptionalAdsParameters ViewAdsManager<Traits>::WhereReason(const std::string& where,
                                                          const std::string& reason) {
    AdsParameters parameters = Core::ParametersWhereReason::Create(where, reason);
    // An empty set becomes nullopt, so "no parameters" has the same form here as in the overloads
    // that take no where and reason.
    if (parameters.empty()) return std::nullopt;
    return parameters;
}

template <class Traits>
auto ViewAdsManager<Traits>::Show(const std::string& placementName, Position position, Size size,
                                  OptionalAdsParameters parameters) -> ShowToken {
    ShowRequest::Choice choice;
    // Names are not compared: while the slot holds "menu", a show of "menu" itself is refused as
    // Pending too, until the slot is freed. The test comes before Choose, so such a refusal asks
    // nothing of the networks.
    if (!allowMultiple && singlePlacementNameShowing && !Selection::IsBlank(*singlePlacementNameShowing)) {
        platform::Log::Info(std::string("Another ") + Traits::text + " is showing");
        // The refusal travels as a plain int because ShowRequest::Choice is shared by the formats,
        // while ValidateResult is a different enum in each Traits.
        choice.refusal = static_cast<int>(ValidateResult::Pending);
    } else {
        choice = ShowRequest::Choose<Traits>(*this, placementName);
    }
    // Past this point the choice must hold a network and a selected placement; both are used below
    // without a check.
    if (choice.refusal) return ShowRequest::Refuse<Traits>(PhaseEvents, *choice.refusal, parameters);

    AdsService* network = choice.network;
    const std::string serviceId = network->serviceId;
    // The selected name is kept, not the requested one: a blank request gets a concrete name,
    // which a later Hide of that name can match against the slot.
    const std::string name = choice.selected->placementName;
    // The slot is taken before the event and the network call, so a listener of OnAfterValidate
    // that asks for another show is already refused.
    if (!allowMultiple) singlePlacementNameShowing = name;
    PhaseEvents.OnAfterValidate.Emit(
        OnAfterValidateData<Traits>(ValidateResult::Success, serviceId, name, parameters));
    ShowToken token = Traits::ServiceOf(*network)->Show(name, position, size, parameters);
    // A service that returns no token counts as a failed show, so neither the code below nor the
    // caller needs a null case.
    if (!token) token = RxSystem::WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    // The handler captures a raw `this`, and the show may finish after the manager is gone. The
    // facade owns the manager, so checking that it is alive must come before any member is
    // touched.
    platform::Ref<AdsManager> facade(AdsManager::Instance());
    token->OnFinish([this, facade, serviceId, name, parameters](RxSystem::WaitToken<ShowResult>& t) {
        if (!facade.IsAlive()) return;
        // A token can finish without a result, and reading one would then be wrong; such an end is
        // reported as Failed.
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
        // False keeps the walk going, so a name listed by several networks is hidden on all of
        // them.
        return false;
    });
    // An empty optional compares unequal to any string, so no separate test is needed; hiding
    // another name leaves the slot taken.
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
    return FormatNetworks::IsReady<Traits>(placementName);
}

template <class Traits>
bool ViewAdsManager<Traits>::IsAnyReady() {
    return FormatNetworks::IsAnyReady<Traits>();
}

// The requires clause lets the explicit instantiation below skip this member for a format without
// showing queries.
template <class Traits>
bool ViewAdsManager<Traits>::IsShowing(const std::string& placementName) requires Traits::hasShowingQueries {
    return ForEachService<Traits>(
        [&](AdsService&, ViewAdsService<Traits>& s) { return s.IsShowing(placementName); });
}

template <class Traits>
bool ViewAdsManager<Traits>::IsAnyShowing() requires Traits::hasShowingQueries {
    return ForEachService<Traits>([](AdsService&, ViewAdsService<Traits>& s) { return s.IsAnyShowing(); });
}

template <class Traits>
bool ViewAdsManager<Traits>::IsShowingOrWillShow(
    const std::string& placementName) requires Traits::hasShowingQueries {
    return ForEachService<Traits>(
        [&](AdsService&, ViewAdsService<Traits>& s) { return s.IsShowingOrWillShow(placementName); });
}

template <class Traits>
bool ViewAdsManager<Traits>::IsAnyShowingOrWillShow() requires Traits::hasShowingQueries {
    return ForEachService<Traits>(
        [](AdsService&, ViewAdsService<Traits>& s) { return s.IsAnyShowingOrWillShow(); });
}

template <class Traits>
void ViewAdsManager<Traits>::LoadAllPlacementNotReady() {
    FormatNetworks::LoadAllPlacementNotReady<Traits>();
}

template <class Traits>
bool ViewAdsManager<Traits>::IsEnoughConditionShow() {
    return Selection::AllConditionsAllow(listCondition, Traits::text);
}

template <class Traits>
std::optional<AdsReadyData> ViewAdsManager<Traits>::SelectAdsReadyOrLoadIfNot(
    const std::string& placementName) {
    const bool any = Selection::IsAnyPlacement(placementName);
    // A live selector decides alone: its answer is returned even when empty, and the walk below is
    // not tried as a second chance.
    if (AdsSelector* selector = adsSelector.Lock())
        return any ? selector->SelectAdsReadyOrLoadIfNot()
                   : selector->SelectAdsReadyOrLoadIfNot(placementName);
    std::optional<AdsReadyData> found;
    // Without a selector the first ready match wins, in the order of the networks and then of
    // their lists. For "home", if network A lists it but is not ready and B has it ready, the
    // result is B with "home".
    ForEachService<Traits>([&](AdsService& network, ViewAdsService<Traits>& service) {
        for (const std::string& name : service.GetListPlacementName()) {
            if (!any && name != placementName) continue;
            if (service.IsReady(name)) {
                found = AdsReadyData(&network, name);
                return true;
            }
            // A named placement that is not ready ends the search of this network's list; a
            // request for any placement goes on to the next name.
            if (!any) break;
        }
        return false;
    });
    return found;
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/view/ViewInstances.h"
// The member definitions are visible in this source file alone, so both formats must be
// instantiated here for other files to link against them.
MORVANE_VIEW_INSTANTIATE(ViewAdsManager)
