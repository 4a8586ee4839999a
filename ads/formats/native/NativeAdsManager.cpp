#include "ads/formats/native/NativeAdsManager.h"

#include "ads/core/AdsConst.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"
#include "ads/core/AdsUtility.h"
#include "ads/core/ParametersWhereReason.h"
#include "ads/formats/common/Selection.h"
#include "ads/formats/native/NativeAdsService.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

using Token = RxSystem::WaitToken<ShowNativeResult>;

auto NativeAdsManager::Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                            const std::string& where, const std::string& reason) -> ShowToken {
    AdsParameters parameters = Core::ParametersWhereReason::Create(where, reason);
    if (parameters.empty()) return Show(placementName, std::move(layout), std::nullopt);
    return Show(placementName, std::move(layout), OptionalAdsParameters(std::move(parameters)));
}

auto NativeAdsManager::Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                            OptionalAdsParameters parameters) -> ShowToken {
    std::optional<int> refusal;
    std::optional<AdsReadyData> selected;
    AdsService* network = nullptr;
    if (!IsEnoughConditionShow()) {
        platform::Log::Info("Not enough condition to show native");
        refusal = static_cast<int>(ValidateNativeResult::NotEnoughCondition);
    } else {
        selected = SelectAdsReadyOrLoadIfNot(placementName);
        if (selected) network = selected->adsService.Lock();
        if (!network) {
            platform::Log::Info("No ads ready");
            refusal = static_cast<int>(ValidateNativeResult::NoAdsServiceReady);
        }
    }
    if (refusal) {
        PhaseEvents.OnAfterValidate.Emit(OnAfterValidateNativeData(
            static_cast<ValidateNativeResult>(*refusal), std::nullopt, std::nullopt, parameters));
        PhaseEvents.OnAfterShow.Emit(OnAfterShowNativeData(static_cast<ShowNativeResult>(*refusal),
                                                           std::nullopt, std::nullopt, parameters));
        return Token::CreateHasResulted(static_cast<ShowNativeResult>(*refusal));
    }
    const std::string serviceId = network->serviceId;
    const std::string name = selected->placementName;
    const platform::Ref<AdsService> networkRef = selected->adsService;
    ShowToken token = NativeTraits::ServiceOf(*network)->Show(name, std::move(layout), parameters);
    if (!token) token = Token::CreateHasResulted(ShowNativeResult::Failed);
    const bool failedAtOnce = token->HasResulted() && token->Result() == ShowNativeResult::Failed;
    PhaseEvents.OnAfterValidate.Emit(OnAfterValidateNativeData(
        failedAtOnce ? ValidateNativeResult::SuccessButFailedOnShow : ValidateNativeResult::Success,
        serviceId, name, parameters));
    platform::Ref<AdsManager> facade(AdsManager::Instance());
    token->OnFinish([this, facade, networkRef, serviceId, name, parameters](Token& t) {
        if (!facade.IsAlive()) return;
        const ShowNativeResult result = t.HasResulted() ? t.Result() : ShowNativeResult::Failed;
        PhaseEvents.OnAfterShow.Emit(OnAfterShowNativeData(result, serviceId, name, parameters));
        AdsUtility::CallDelay_LoadsAdsAfterShow(AdsConst::delayTimeLoadAfterEndShow, [networkRef, name] {
            AdsService* service = networkRef.Lock();
            if (!service) return;
            NativeAdsService* native = NativeTraits::ServiceOf(*service);
            if (!native->IsReady(name)) native->Load(name);
        });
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
    for (const auto& entry : AdsManager::ListAdsService())
        if (AdsService* network = entry.Lock())
            if (NativeTraits::ServiceOf(*network)->IsReady(placementName)) return true;
    return false;
}

bool NativeAdsManager::IsAnyReady() {
    for (const auto& entry : AdsManager::ListAdsService())
        if (AdsService* network = entry.Lock())
            if (NativeTraits::ServiceOf(*network)->IsAnyReady()) return true;
    return false;
}

void NativeAdsManager::Load(const std::string& placementName) {
    auto& networks = AdsManager::ListAdsService();
    for (std::size_t i = 0; i < networks.size(); ++i)
        if (AdsService* network = networks[i].Lock()) {
            NativeAdsService* service = NativeTraits::ServiceOf(*network);
            if (!service->IsReady(placementName)) service->Load(placementName);
        }
}

void NativeAdsManager::LoadAllPlacementNotReady() {
    auto& networks = AdsManager::ListAdsService();
    for (std::size_t i = 0; i < networks.size(); ++i)
        if (AdsService* network = networks[i].Lock())
            NativeTraits::ServiceOf(*network)->LoadAllPlacementNotReady();
}

}  // namespace Morvane::AdsSystem
