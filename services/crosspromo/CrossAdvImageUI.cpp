/*
 * Shows promoted images in a canvas group that stays hidden until a show for this presenter
 * succeeds. Besides the base class's retries, Update requests a new show about every 3 s, which
 * rotates the images.
 */
#include "services/crosspromo/CrossAdvImageUI.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/crosspromo/CrossAdv.h"

namespace TundrelSDK::CrossAdv {

void CrossAdvImageUI::Awake() {
    btn_AdClick = GetComponent<platform::Button>();
    can_show = GetComponent<platform::CanvasGroup>();
    CrossAdPresenterBehaviour::Awake();
    SetVisible(can_show.Lock(), false);
}

void CrossAdvImageUI::Update() {
    curcool -= platform::Time::deltaTime();
    if (curcool <= 0) {
        curcool = 3;
        RequestShow();
    }
}

void CrossAdvImageUI::Fields(platform::FieldVisitor& v) {
    CrossAdPresenterBehaviour::Fields(v);
    v("img_Target", img_Target);
    v("txt_Button", txt_Button);
    v("txt_Name", txt_Name);
    v("curcool", curcool);
}

void CrossAdvImageUI::RequestShow() {
    if (CrossAdv* ads = CrossAdv::Instance()) ads->ShowImage(this);
}

void CrossAdvImageUI::OnShowSucceeded() {
    SetVisible(can_show.Lock(), true);
}

// Failure events of other presenters arrive here as well; they are logged but must not hide this
// one.
void CrossAdvImageUI::OnShowFailed(bool mine) {
    platform::Log::Info("show ads failed");
    if (mine) SetVisible(can_show.Lock(), false);
}

}  // namespace TundrelSDK::CrossAdv
