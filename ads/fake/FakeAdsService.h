#pragma once
// A network that serves no real ads: it draws simple views of its own for the
// full-screen formats and the banner, fills native layouts with fixed texts
// and pictures, and reports results as a real network would, after short
// delays of real time. Its active mode decides whether it is ready at all;
// with the default (OnlyOnEditor) it never is. Main thread only.

#include <array>
#include <memory>
#include <string>

#include "ads/core/AdsService.h"
#include "ads/fake/FakeAdsViews.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"

namespace Morvane::AdsSystem::FakeAds {

enum class FakeAdsActiveMode { Off = 0, On = 1, OnlyOnEditor = 2 };
enum class FakeAdsShowMode { Normal = 0, Silent = 1 };

}  // namespace Morvane::AdsSystem::FakeAds

template <>
struct platform::EnumNames<Morvane::AdsSystem::FakeAds::FakeAdsActiveMode> {
    static constexpr std::array names{"Off", "On", "OnlyOnEditor"};
};
template <>
struct platform::EnumNames<Morvane::AdsSystem::FakeAds::FakeAdsShowMode> {
    static constexpr std::array names{"Normal", "Silent"};
};

namespace Morvane::AdsSystem::FakeAds {

class FakeAdsService : public AdsService {
public:
    static constexpr const char* id = "fake";
    static constexpr const char* fullScreenPath = "Morvane/AdsSystem/FakeAds/Fake Ads Full Screen UI";
    static constexpr const char* bannerPath = "Morvane/AdsSystem/FakeAds/Fake Ads Banner UI";
    static constexpr const char* appOpenPath = "Morvane/AdsSystem/FakeAds/Fake Ads App Open UI";
    static constexpr const char* nativeMainIconPath = "Morvane/AdsSystem/FakeAds/fake ads native main icon";
    static constexpr const char* nativeChoicesIconPath =
        "Morvane/AdsSystem/FakeAds/fake ads native choices icon";
    static constexpr const char* nativeImagePath = "Morvane/AdsSystem/FakeAds/fake ads native image 1";

    FakeAdsService();
    void Fields(platform::FieldVisitor& v) override {
        AdsService::Fields(v);
        v("activeMode", activeMode);
        v("showMode", showMode);
        v("delayShowAds", delayShowAds);
        v("delayShowBanner", delayShowBanner);
        v("delayShowNative", delayShowNative);
    }

    // Ready at once.
    std::shared_ptr<RxSystem::WaitToken<bool>> ExecuteInitialize() override;

    FakeAdsActiveMode ActiveMode() const { return activeMode; }
    void SetActiveMode(FakeAdsActiveMode mode) { activeMode = mode; }
    FakeAdsShowMode ShowMode() const { return showMode; }
    void SetShowMode(FakeAdsShowMode mode) { showMode = mode; }
    // On is ready; Off and OnlyOnEditor are not.
    bool IsReady() const;

    // The views, made from their templates on first use (nullptr, logged, when a template is missing).
    FakeAdsFullScreenUI* FullScreenUI();
    FakeAdsBannerUI* BannerUI();
    FakeAdsAppOpenUI* AppOpenUI();
    // The banner view when it was made; never makes it.
    FakeAdsBannerUI* ExistingBannerUI() const { return m_bannerUI.Lock(); }
    // The banner view exists and is active, made on this query when missing.
    bool IsBannerViewShowing();
    // Between a banner Show and its view's activation.
    bool bannerWillShow = false;

    FakeAdsActiveMode activeMode = FakeAdsActiveMode::OnlyOnEditor;
    FakeAdsShowMode showMode = FakeAdsShowMode::Normal;
    float delayShowAds = 0.5f;
    float delayShowBanner = 1;
    float delayShowNative = 1;

private:
    template <class View>
    View* GetView(platform::Ref<View>& slot, const char* path, const char* name);
    platform::Ref<FakeAdsFullScreenUI> m_fullScreenUI;
    platform::Ref<FakeAdsBannerUI> m_bannerUI;
    platform::Ref<FakeAdsAppOpenUI> m_appOpenUI;
};

}  // namespace Morvane::AdsSystem::FakeAds
