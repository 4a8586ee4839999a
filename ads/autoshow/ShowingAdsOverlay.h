#pragma once
// Blocks the screen while an interstitial or rewarded ad shows: a successful
// validation opens the overlay, any after-show record closes it. The overlay
// is made on first use, as a child of this object, from its template. Main
// thread.

#include "ads/autoshow/ShowingAdsOverlayUI.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Morvane::AdsSystem {

class ShowingAdsOverlay : public platform::Behaviour {
public:
    static constexpr const char* overlayPath = "Morvane/AdsSystem/ShowingAdsOverlay/Showing Ads Overlay UI";

    platform::Ref<ShowingAdsOverlayUI> showingAdsOverlayUI;

    void Start() override;

    void Open();
    void Close();

private:
    // The overlay, made when missing; null (logged) without a template.
    ShowingAdsOverlayUI* Overlay();
};

}  // namespace Morvane::AdsSystem
