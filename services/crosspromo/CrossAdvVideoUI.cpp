/*
 * Ties the visibility of a video presenter to its shows: hidden in Awake, shown on success, hidden
 * again when its own show fails.
 */
#include "services/crosspromo/CrossAdvVideoUI.h"

#include "services/crosspromo/CrossAdv.h"

namespace TundrelSDK::CrossAdv {

void CrossAdvVideoUI::Awake() {
    btn_AdClick = GetComponent<platform::Button>();
    can_show = GetComponent<platform::CanvasGroup>();
    CrossAdVideoPresenterBehaviour::Awake();
    SetVisible(can_show.Lock(), false);
}

void CrossAdvVideoUI::RequestShow() {
    if (CrossAdv* ads = CrossAdv::Instance()) ads->ShowVideo(this);
}

void CrossAdvVideoUI::OnShowSucceeded() {
    SetVisible(can_show.Lock(), true);
}

void CrossAdvVideoUI::OnShowFailed(bool mine) {
    // A failure with mine false leaves the visibility as it is.
    if (mine) SetVisible(can_show.Lock(), false);
}

}  // namespace TundrelSDK::CrossAdv
