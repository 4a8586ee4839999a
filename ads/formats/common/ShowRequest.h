#pragma once
// The refusals a format manager makes of a show request before any network
// is asked, shared by every format: the checks after the format's own
// "already showing" one, and the report of a refusal. Main thread.
// For the managers' source files only (it reaches the facade).

#include <memory>
#include <optional>
#include <string>

#include "ads/core/AdsParameters.h"
#include "ads/core/AdsReadyData.h"
#include "ads/core/AdsService.h"
#include "ads/formats/common/FormatEventData.h"
#include "platform/core/Log.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem::ShowRequest {

// Where a request goes, or why it is refused. A refusal carries the same
// number as validate and as show result.
struct Choice {
    std::optional<int> refusal;
    std::optional<AdsReadyData> selected;
    AdsService* network = nullptr;  // alive when there is no refusal
};

// The manager's conditions, then a ready placement over the networks
// (asking the not-ready ones to load on the way); each refusal is logged.
template <class Traits, class Manager>
Choice Choose(Manager& manager, const std::string& placementName) {
    using ValidateResult = typename Traits::ValidateResult;
    Choice choice;
    if (!manager.IsEnoughConditionShow()) {
        platform::Log::Info(std::string("Not enough condition to show ") + Traits::text);
        choice.refusal = static_cast<int>(ValidateResult::NotEnoughCondition);
        return choice;
    }
    choice.selected = manager.SelectAdsReadyOrLoadIfNot(placementName);
    if (choice.selected) choice.network = choice.selected->adsService.Lock();
    if (!choice.network) {
        platform::Log::Info("No ads ready");
        choice.refusal = static_cast<int>(ValidateResult::NoAdsServiceReady);
    }
    return choice;
}

// Reports the refusal on both phase events (validate, then show; no network
// or placement) and returns a show token that already has it.
template <class Traits, class PhaseEvents>
std::shared_ptr<RxSystem::WaitToken<typename Traits::ShowResult>> Refuse(
    PhaseEvents& events, int refusal, const OptionalAdsParameters& parameters) {
    using ValidateResult = typename Traits::ValidateResult;
    using ShowResult = typename Traits::ShowResult;
    events.OnAfterValidate.Emit(OnAfterValidateData<Traits>(static_cast<ValidateResult>(refusal),
                                                            std::nullopt, std::nullopt, parameters));
    events.OnAfterShow.Emit(
        OnAfterShowData<Traits>(static_cast<ShowResult>(refusal), std::nullopt, std::nullopt, parameters));
    return RxSystem::WaitToken<ShowResult>::CreateHasResulted(static_cast<ShowResult>(refusal));
}

}  // namespace Morvane::AdsSystem::ShowRequest
