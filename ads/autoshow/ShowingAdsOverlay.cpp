/*
 * Ties the overlay's visibility to the phase events of the interstitial and rewarded managers.
 * Start makes four subscriptions from two generic handlers, which lead to Open and Close. Both of
 * those reach the overlay through Overlay(), which creates it on demand and returns the same one
 * while it lives. The subscriptions are made only in Start, so the AdsManager has to exist by
 * then.
 */
#include "ads/autoshow/ShowingAdsOverlay.h"

#include "ads/core/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "reactive/SubscribeExtension.h"

namespace Morvane::AdsSystem {

void ShowingAdsOverlay::Start() {
    if (!AdsManager::Instance()) {
        platform::Log::Error("ShowingAdsOverlay needs an AdsManager at start");
        return;
    }
    const platform::Ref<ShowingAdsOverlay> self(this);
    // Generic so that one lambda serves both formats: the enum type is taken from the record's own
    // validateResult and only needs a Success member.
    auto openOnSuccess = [self](const auto& data) {
        if (data.validateResult != std::decay_t<decltype(data.validateResult)>::Success) return;
        if (ShowingAdsOverlay* p = self.Lock()) p->Open();
    };
    // The result is not looked at: a show that failed must close the overlay as well, or the
    // screen would stay blocked.
    auto close = [self](const auto&) {
        if (ShowingAdsOverlay* p = self.Lock()) p->Close();
    };
    RxSystem::SubscribeUntilDestroy(AdsManager::Interstitial().PhaseEvents.OnAfterValidate, openOnSuccess,
                                    this);
    RxSystem::SubscribeUntilDestroy(AdsManager::Interstitial().PhaseEvents.OnAfterShow, close, this);
    RxSystem::SubscribeUntilDestroy(AdsManager::Rewarded().PhaseEvents.OnAfterValidate, openOnSuccess, this);
    RxSystem::SubscribeUntilDestroy(AdsManager::Rewarded().PhaseEvents.OnAfterShow, close, this);
}

ShowingAdsOverlayUI* ShowingAdsOverlay::Overlay() {
    // A Ref that no longer locks counts as missing, so an overlay that has been destroyed is made
    // anew.
    if (ShowingAdsOverlayUI* ui = showingAdsOverlayUI.Lock()) return ui;
    platform::Engine& engine = platform::Engine::Require();
    // A resource that is missing or not a SceneObject gives a null model, and so ends in the same
    // error as a template without the UI component.
    auto* model = dynamic_cast<platform::SceneObject*>(engine.resources().LoadAny(overlayPath));
    ShowingAdsOverlayUI* modelUI = model ? model->GetComponent<ShowingAdsOverlayUI>() : nullptr;
    if (!modelUI) {
        platform::Log::Error(
            "Cannot found ShowingAdsOverlayUI at path: Resources/Morvane/AdsSystem/ShowingAdsOverlay");
        return nullptr;
    }
    ShowingAdsOverlayUI* ui = engine.Instantiate(modelUI, transform());
    showingAdsOverlayUI = ui;
    return ui;
}

void ShowingAdsOverlay::Open() {
    if (ShowingAdsOverlayUI* ui = Overlay()) ui->gameObject()->SetActive(true);
}

void ShowingAdsOverlay::Close() {
    // Uses Overlay() as Open does, so a close that comes first makes the overlay and leaves it
    // inactive.
    if (ShowingAdsOverlayUI* ui = Overlay()) ui->gameObject()->SetActive(false);
}

}  // namespace Morvane::AdsSystem
