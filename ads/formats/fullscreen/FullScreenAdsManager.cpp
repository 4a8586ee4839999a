/*
 * Turns a show request into either an immediate refusal or a call to one network's service, and
 * keeps the showing flag and show times in step with it. An accepted request emits OnAfterValidate
 * once the service has answered, and OnAfterShow when its token finishes, through OnShowEnd, which
 * also schedules the reload. Readiness and load calls are passed on to the walks over the
 * networks.
 */
#include "ads/formats/fullscreen/FullScreenAdsManager.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"
#include "ads/core/ParametersWhereReason.h"
#include "ads/formats/common/FormatNetworks.h"
#include "ads/formats/common/Selection.h"
#include "ads/formats/common/ShowRequest.h"
#include "ads/formats/fullscreen/FullScreenAdsService.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

template <class Traits>
FullScreenAdsManager<Traits>::FullScreenAdsManager() = default;
template <class Traits>
FullScreenAdsManager<Traits>::~FullScreenAdsManager() = default;

template <class Traits>
auto FullScreenAdsManager<Traits>::Show(const std::string& placementName, const std::string& where,
                                        const std::string& reason) -> ShowToken {
    AdsParameters parameters = Core::ParametersWhereReason::Create(where, reason);
    // Two texts that yield no parameters are passed on as absent, so listeners need not tell an
    // empty set from none.
    if (parameters.empty()) return Show(placementName, std::nullopt);
    return Show(placementName, OptionalAdsParameters(std::move(parameters)));
}

template <class Traits>
auto FullScreenAdsManager<Traits>::Show(const std::string& placementName, OptionalAdsParameters parameters)
    -> ShowToken {
    ShowRequest::Choice choice;
    // Tested before Choose, so a request made during another show evaluates no conditions and
    // starts no loads.
    if (AdsManager::IsShowingAnyFullScreenAds()) {
        platform::Log::Info("Another ads is showing");
        choice.refusal = static_cast<int>(ValidateResult::Pending);
    } else {
        choice = ShowRequest::Choose<Traits>(*this, placementName);
    }
    // Both events have fired by the time the caller gets this token; IsShowing and the show times
    // stay untouched.
    if (choice.refusal) return ShowRequest::Refuse<Traits>(PhaseEvents, *choice.refusal, parameters);

    AdsService* network = choice.network;
    // The finish callback may run long after this call, so it gets copies of the texts and a Ref
    // it can test, not the raw network pointer.
    const std::string serviceId = network->serviceId;
    const std::string name = choice.selected->placementName;
    const platform::Ref<AdsService> networkRef = choice.selected->adsService;
    // Set before the service is called and the callback registered, so that OnShowEnd, which
    // clears it, cannot come first.
    IsShowing = true;
    LastRealTimeStartShow = AdsManager::CurrentRealTime();
    ShowToken token = Traits::ServiceOf(*network)->Show(name, parameters);
    if (!token) {
        // A network that breaks the contract gets a failed show, not a stuck manager.
        platform::Log::Error(serviceId + " " + Traits::text + " service returned no show token");
        token = RxSystem::WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    }
    // Only a failure already known here changes the validation. A show that fails later is
    // reported as validate Success, followed by show result Failed.
    const bool failedAtOnce = token->HasResulted() && token->Result() == ShowResult::Failed;
    // Emitted before OnFinish is registered, so listeners get the validation ahead of the show's
    // end even when the token already has its result.
    PhaseEvents.OnAfterValidate.Emit(OnAfterValidateData<Traits>(
        failedAtOnce ? ValidateResult::SuccessButFailedOnShow : ValidateResult::Success, serviceId, name,
        parameters));
    // Registered before the caller gets the token, so it runs before the caller's callbacks.
    platform::Ref<AdsManager> facade(AdsManager::Instance());
    token->OnFinish([this, facade, networkRef, serviceId, name,
                     parameters](RxSystem::WaitToken<ShowResult>& t) {
        // Must stay ahead of any use of this, which the callback holds as a plain pointer.
        if (!facade.IsAlive()) return;  // this manager went with its facade
        // A canceled or faulted show token (against the contract) counts as a failed show.
        OnShowEnd(networkRef, serviceId, name, parameters, t.HasResulted() ? t.Result() : ShowResult::Failed);
    });
    return token;
}

template <class Traits>
void FullScreenAdsManager<Traits>::OnShowEnd(const platform::Ref<AdsService>& network,
                                             const std::string& serviceId, const std::string& placementName,
                                             const OptionalAdsParameters& parameters, ShowResult result) {
    const float now = AdsManager::CurrentRealTime();
    LastRealTimeEndShow = now;
    // Both end times share one clock reading, so they are equal after a successful show; after
    // another result the success time keeps its earlier value.
    if (Traits::IsSuccessfulEnd(result)) LastRealTimeEndShowSuccess = now;
    // Cleared before the event, so an OnAfterShow listener finds this manager idle and its end
    // times current.
    IsShowing = false;
    PhaseEvents.OnAfterShow.Emit(OnAfterShowData<Traits>(result, serviceId, placementName, parameters));
    // Runs whatever the result was, so a failed show also gets its placement reloaded.
    FormatNetworks::LoadAfterShow<Traits>(network, placementName);
}

template <class Traits>
bool FullScreenAdsManager<Traits>::IsEnoughConditionShow() {
    return Selection::AllConditionsAllow(listCondition, Traits::text);
}

template <class Traits>
std::optional<AdsReadyData> FullScreenAdsManager<Traits>::SelectAdsReadyOrLoadIfNot(
    const std::string& placementName) {
    // The question can start loads: without a selector, if the first network is not ready and the
    // second is, the first is told to load and the second is returned.
    return Selection::SelectReadyLoadingOnTheWay(
        adsSelector, placementName, [](AdsService& network) { return Traits::ServiceOf(network); });
}

template <class Traits>
bool FullScreenAdsManager<Traits>::IsReady(const std::string& placementName) {
    // Asks the networks directly, without the conditions or adsSelector, so true does not promise
    // that Show will accept the request.
    return FormatNetworks::IsReady<Traits>(placementName);
}

template <class Traits>
bool FullScreenAdsManager<Traits>::IsAnyReady() {
    return FormatNetworks::IsAnyReady<Traits>();
}

template <class Traits>
void FullScreenAdsManager<Traits>::Load(const std::string& placementName) {
    FormatNetworks::Load<Traits>(placementName);
}

template <class Traits>
void FullScreenAdsManager<Traits>::LoadAllPlacementNotReady() {
    FormatNetworks::LoadAllPlacementNotReady<Traits>();
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsManager)
