#include "ads/formats/fullscreen/FullScreenAdsManager.h"

#include "ads/core/AdsConst.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"
#include "ads/core/AdsUtility.h"
#include "ads/core/ParametersWhereReason.h"
#include "ads/formats/common/Selection.h"
#include "ads/formats/fullscreen/FullScreenAdsService.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

template <class Traits>
auto FullScreenAdsManager<Traits>::Show(const std::string& placementName, const std::string& where,
                                        const std::string& reason) -> ShowToken {
    AdsParameters parameters = Core::ParametersWhereReason::Create(where, reason);
    if (parameters.empty()) return Show(placementName, std::nullopt);
    return Show(placementName, OptionalAdsParameters(std::move(parameters)));
}

template <class Traits>
auto FullScreenAdsManager<Traits>::Show(const std::string& placementName, OptionalAdsParameters parameters)
    -> ShowToken {
    std::optional<int> refusal;
    std::optional<AdsReadyData> selected;
    AdsService* network = nullptr;
    if (AdsManager::IsShowingAnyFullScreenAds()) {
        platform::Log::Info("Another ads is showing");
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
        // A refusal carries the same number as validate and as show result.
        PhaseEvents.OnAfterValidate.Emit(OnAfterValidateData<Traits>(static_cast<ValidateResult>(*refusal),
                                                                     std::nullopt, std::nullopt, parameters));
        PhaseEvents.OnAfterShow.Emit(OnAfterShowData<Traits>(static_cast<ShowResult>(*refusal), std::nullopt,
                                                             std::nullopt, parameters));
        return RxSystem::WaitToken<ShowResult>::CreateHasResulted(static_cast<ShowResult>(*refusal));
    }

    const std::string serviceId = network->serviceId;
    const std::string name = selected->placementName;
    const platform::Ref<AdsService> networkRef = selected->adsService;
    IsShowing = true;
    LastRealTimeStartShow = AdsManager::CurrentRealTime();
    ShowToken token = Traits::ServiceOf(*network)->Show(name, parameters);
    if (!token) {
        // A network that breaks the contract gets a failed show, not a stuck manager.
        platform::Log::Error(serviceId + " " + Traits::text + " service returned no show token");
        token = RxSystem::WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    }
    const bool failedAtOnce = token->HasResulted() && token->Result() == ShowResult::Failed;
    PhaseEvents.OnAfterValidate.Emit(OnAfterValidateData<Traits>(
        failedAtOnce ? ValidateResult::SuccessButFailedOnShow : ValidateResult::Success, serviceId, name,
        parameters));
    // Registered before the caller gets the token, so it runs before the caller's callbacks.
    platform::Ref<AdsManager> facade(AdsManager::Instance());
    token->OnFinish([this, facade, networkRef, serviceId, name,
                     parameters](RxSystem::WaitToken<ShowResult>& t) {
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
    if (Traits::IsSuccessfulEnd(result)) LastRealTimeEndShowSuccess = now;
    IsShowing = false;
    PhaseEvents.OnAfterShow.Emit(OnAfterShowData<Traits>(result, serviceId, placementName, parameters));
    AdsUtility::CallDelay_LoadsAdsAfterShow(AdsConst::delayTimeLoadAfterEndShow, [network, placementName] {
        AdsService* service = network.Lock();
        if (!service) return;
        FullScreenAdsService<Traits>* formatService = Traits::ServiceOf(*service);
        if (!formatService->IsReady(placementName)) formatService->Load(placementName);
    });
}

template <class Traits>
bool FullScreenAdsManager<Traits>::IsEnoughConditionShow() {
    return Selection::AllConditionsAllow(listCondition, Traits::text);
}

template <class Traits>
std::optional<AdsReadyData> FullScreenAdsManager<Traits>::SelectAdsReadyOrLoadIfNot(
    const std::string& placementName) {
    return Selection::SelectReadyLoadingOnTheWay(
        adsSelector, placementName, [](AdsService& network) { return Traits::ServiceOf(network); });
}

template <class Traits>
bool FullScreenAdsManager<Traits>::IsReady(const std::string& placementName) {
    for (const auto& entry : AdsManager::ListAdsService())
        if (AdsService* network = entry.Lock())
            if (Traits::ServiceOf(*network)->IsReady(placementName)) return true;
    return false;
}

template <class Traits>
bool FullScreenAdsManager<Traits>::IsAnyReady() {
    for (const auto& entry : AdsManager::ListAdsService())
        if (AdsService* network = entry.Lock())
            if (Traits::ServiceOf(*network)->IsAnyReady()) return true;
    return false;
}

template <class Traits>
void FullScreenAdsManager<Traits>::Load(const std::string& placementName) {
    auto& networks = AdsManager::ListAdsService();
    for (std::size_t i = 0; i < networks.size(); ++i) {
        AdsService* network = networks[i].Lock();
        if (!network) continue;
        FullScreenAdsService<Traits>* service = Traits::ServiceOf(*network);
        if (!service->IsReady(placementName)) service->Load(placementName);
    }
}

template <class Traits>
void FullScreenAdsManager<Traits>::LoadAllPlacementNotReady() {
    auto& networks = AdsManager::ListAdsService();
    for (std::size_t i = 0; i < networks.size(); ++i)
        if (AdsService* network = networks[i].Lock()) Traits::ServiceOf(*network)->LoadAllPlacementNotReady();
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsManager)
