/*
 * Turns a request for a native ad into phase events and a token the caller can wait on. Show lets
 * ShowRequest choose a ready placement, hands the layout to that network's native service and
 * reports the validation; when the token finishes, it reports the show and loads the placement
 * again. The other methods pass their question to the shared selection and network helpers with
 * the native traits.
 */
#include "ads/formats/native/NativeAdsManager.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"
#include "ads/core/ParametersWhereReason.h"
#include "ads/formats/common/FormatNetworks.h"
#include "ads/formats/common/Selection.h"
#include "ads/formats/common/ShowRequest.h"
#include "ads/formats/native/NativeAdsService.h"
#include "ads/formats/native/NativeLayout.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

NativeAdsManager::NativeAdsManager() = default;
NativeAdsManager::~NativeAdsManager() = default;

using Token = RxSystem::WaitToken<ShowNativeResult>;

auto NativeAdsManager::Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                            const std::string& where, const std::string& reason) -> ShowToken {
    AdsParameters parameters = Core::ParametersWhereReason::Create(where, reason);
    // With nothing to report, the show goes out with nullopt and not with an empty set of
    // parameters.
    if (parameters.empty()) return Show(placementName, std::move(layout), std::nullopt);
    return Show(placementName, std::move(layout), OptionalAdsParameters(std::move(parameters)));
}

auto NativeAdsManager::Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                            OptionalAdsParameters parameters) -> ShowToken {
    ShowRequest::Choice choice = ShowRequest::Choose<NativeTraits>(*this, placementName);
    // A refusal ends the request here, before any network is asked to show. The network and the
    // selected placement are read only past this line.
    if (choice.refusal) return ShowRequest::Refuse<NativeTraits>(PhaseEvents, *choice.refusal, parameters);
    AdsService* network = choice.network;
    // The id, the name and the network reference are copied because the OnFinish callback can run
    // long after choice is gone.
    const std::string serviceId = network->serviceId;
    const std::string name = choice.selected->placementName;
    const platform::Ref<AdsService> networkRef = choice.selected->adsService;
    ShowToken token = NativeTraits::ServiceOf(*network)->Show(name, std::move(layout), parameters);
    // A service that returns no token counts as a failed show, so the code below and the caller
    // have a token in every case.
    if (!token) token = Token::CreateHasResulted(ShowNativeResult::Failed);
    // Only a token already finished as Failed gives SuccessButFailedOnShow. A show that fails
    // later is reported as Success here and as Failed by OnAfterShow.
    const bool failedAtOnce = token->HasResulted() && token->Result() == ShowNativeResult::Failed;
    // Emitted before OnFinish is attached, so it comes ahead of OnAfterShow even when the token
    // already has its result.
    PhaseEvents.OnAfterValidate.Emit(OnAfterValidateNativeData(
        failedAtOnce ? ValidateNativeResult::SuccessButFailedOnShow : ValidateNativeResult::Success,
        serviceId, name, parameters));
    platform::Ref<AdsManager> facade(AdsManager::Instance());
    token->OnFinish([this, facade, networkRef, serviceId, name, parameters](Token& t) {
        // The facade holds this manager as a member, so once the facade is gone `this` must not be
        // touched: no event and no reload.
        if (!facade.IsAlive()) return;
        const ShowNativeResult result = t.HasResulted() ? t.Result() : ShowNativeResult::Failed;
        PhaseEvents.OnAfterShow.Emit(OnAfterShowNativeData(result, serviceId, name, parameters));
        FormatNetworks::LoadAfterShow<NativeTraits>(networkRef, name);
    });
    return token;
}

bool NativeAdsManager::IsEnoughConditionShow() {
    return Selection::AllConditionsAllow(listCondition, "native");
}

std::optional<AdsReadyData> NativeAdsManager::SelectAdsReadyOrLoadIfNot(const std::string& placementName) {
    return Selection::SelectReadyLoadingOnTheWay(
        adsSelector, placementName, [](AdsService& network) { return NativeTraits::ServiceOf(network); });
}

bool NativeAdsManager::IsReady(const std::string& placementName) {
    return FormatNetworks::IsReady<NativeTraits>(placementName);
}

bool NativeAdsManager::IsAnyReady() {
    return FormatNetworks::IsAnyReady<NativeTraits>();
}

void NativeAdsManager::Load(const std::string& placementName) {
    FormatNetworks::Load<NativeTraits>(placementName);
}

void NativeAdsManager::LoadAllPlacementNotReady() {
    FormatNetworks::LoadAllPlacementNotReady<NativeTraits>();
}

}  // namespace Morvane::AdsSystem
