#pragma once
// A UI presenter of the promoted apps' images: a sprite with the app's
// title and button text, hidden until a show for it succeeds, moving to the
// next app every `curcool` seconds of scaled time; a tap opens the link of
// the app shown last. Main thread.

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/crosspromo/CrossAdPresenterBehaviour.h"

namespace TundrelSDK::CrossAdv {

class CrossAdvImageUI : public CrossAdPresenterBehaviour {
public:
    platform::Ref<platform::Image> img_Target;      // set in engine data
    platform::Ref<platform::TextLabel> txt_Button;  // set in engine data
    platform::Ref<platform::TextLabel> txt_Name;    // set in engine data
    platform::Ref<platform::Button> btn_AdClick;    // the button on this object
    platform::Ref<platform::CanvasGroup> can_show;  // the canvas group on this object
    float curcool = 3;

    void Awake() override;
    void Update() override;
    void Fields(platform::FieldVisitor& v) override;

protected:
    void RequestShow() override;
    void OnShowSucceeded() override;
    void OnShowFailed(bool mine) override;
};

}  // namespace TundrelSDK::CrossAdv
