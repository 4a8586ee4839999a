/*
 * Sets up the fake network: it installs the fake format services, reports a successful start and
 * hands those services their shared views. Each view is built from a resource template when first
 * asked for and then reused through its slot.
 */
#include "ads/fake/FakeAdsService.h"

#include "ads/fake/FakeAdsServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace Morvane::AdsSystem::FakeAds {

FakeAdsService::FakeAdsService() {
    // The base constructor has already filled these slots with not-supported services; the
    // assignments replace them.
    m_interstitial = std::make_unique<FakeInterstitialAdsService>();
    m_rewarded = std::make_unique<FakeRewardedAdsService>();
    m_banner = std::make_unique<FakeBannerAdsService>();
    m_appOpen = std::make_unique<FakeAppOpenAdsService>();
    m_native = std::make_unique<FakeNativeAdsService>();
    m_mRec = std::make_unique<FakeMRecAdsService>();
}

std::shared_ptr<RxSystem::WaitToken<bool>> FakeAdsService::ExecuteInitialize() {
    // The token is already finished with true, whatever the active mode is. The network therefore
    // stays in the facade's list even while IsReady returns false.
    return RxSystem::WaitToken<bool>::CreateHasResulted(true);
}

bool FakeAdsService::IsReady() const {
    // There is no default case: a value outside the enum, such as 7 cast from an integer, leaves
    // the switch, is logged and counts as not ready.
    switch (activeMode) {
        case FakeAdsActiveMode::On:
            return true;
        case FakeAdsActiveMode::Off:
        case FakeAdsActiveMode::OnlyOnEditor:
            return false;
    }
    platform::Log::Error("Chưa code ActiveMode này: " + std::to_string(static_cast<int>(activeMode)));
    return false;
}

template <class View>
View* FakeAdsService::GetView(platform::Ref<View>& slot, const char* path, const char* name) {
    // A view destroyed since the last call locks to null and is built again.
    if (View* view = slot.Lock()) return view;
    platform::Engine& engine = platform::Engine::Require();
    auto* root = dynamic_cast<platform::SceneObject*>(engine.resources().LoadAny(path));
    View* original = root ? root->GetComponent<View>() : nullptr;
    // Covers a missing resource, one that is not a scene object and one without the View
    // component. Nothing is stored in the slot, so the next call tries again and logs again.
    if (!original) {
        platform::Log::Error(std::string("Cannot found ") + name + " at path: Resources/" + path);
        return nullptr;
    }
    View* view = engine.Instantiate(original, transform());
    slot = view;
    return view;
}

FakeAdsFullScreenUI* FakeAdsService::FullScreenUI() {
    return GetView(m_fullScreenUI, fullScreenPath, "AdsFullScreenFakeUI");
}

FakeAdsBannerUI* FakeAdsService::BannerUI() {
    return GetView(m_bannerUI, bannerPath, "AdsBannerFakeUI");
}

FakeAdsAppOpenUI* FakeAdsService::AppOpenUI() {
    return GetView(m_appOpenUI, appOpenPath, "FakeAdsAppOpenUI");
}

bool FakeAdsService::IsBannerViewShowing() {
    FakeAdsBannerUI* view = BannerUI();
    return view && view->gameObject()->activeInTree();
}

}  // namespace Morvane::AdsSystem::FakeAds
