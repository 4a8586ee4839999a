/*
 * Keeps one surviving instance, which subscribes to the remove-ads event and then makes the first
 * banner request. The request itself is static and needs no instance, so AutoShowMRecAds uses it
 * too, to bring the banner back.
 */
#include "ads/autoshow/AutoShowBanner.h"

#include "ads/core/AdsManager.h"
#include "ads/policy/AdsDI.h"
#include "platform/core/Engine.h"
#include "reactive/SubscribeExtension.h"

namespace Morvane::AdsSystem {

void AutoShowBanner::Awake() {
    if (s_instance && s_instance != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    s_instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void AutoShowBanner::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void AutoShowBanner::Start() {
    // Only the surviving instance goes on, so a duplicate adds no second subscription.
    if (s_instance != this) return;
    // For the rest of the process: the handle is never disposed.
    RxSystem::Subscribe(AdsDI::onRemoveAdsForeverChanged, [](const RemoveAdsForeverChangedData&) {
        // The handler captures nothing and may outlive this component, so it looks for the facade
        // again at each event.
        if (AdsManager::Instance()) AdsManager::Banner().HideAll();
    });
    ShowBanner();
}

void AutoShowBanner::ShowBanner() {
    if (!AdsManager::Instance()) return;
    BannerAdsManager& manager = AdsManager::Banner();
    manager.Show(std::string(), manager.defaultPosition, manager.defaultSize, std::nullopt);
}

}  // namespace Morvane::AdsSystem
