/*
 * Turns the loading icon a little each frame: at 180 degrees per second, a frame of 0.02 s adds
 * 3.6 degrees.
 */
#include "ads/autoshow/ShowingAdsOverlayUI.h"

#include "platform/core/Time.h"

namespace Morvane::AdsSystem {

void ShowingAdsOverlayUI::Update() {
    if (platform::Transform* icon = loadingIcon.Lock())
        icon->Rotate(platform::Vector3(0, 0, rotateSpeed * platform::Time::unscaledDeltaTime()));
}

}  // namespace Morvane::AdsSystem
