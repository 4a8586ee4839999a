#pragma once
// A UI presenter of the promoted apps' cached videos, hidden until a show
// for it succeeds; a tap opens the link of the app whose turn came last.
// Main thread.

#include "platform/ui/Button.h"
#include "services/crosspromo/CrossAdVideoPresenterBehaviour.h"

namespace TundrelSDK::CrossAdv {

class CrossAdvVideoUI : public CrossAdVideoPresenterBehaviour {
public:
    platform::Ref<platform::Button> btn_AdClick;    // the button on this object
    platform::Ref<platform::CanvasGroup> can_show;  // the canvas group on this object

    void Awake() override;

protected:
    void RequestShow() override;
    void OnShowSucceeded() override;
    void OnShowFailed(bool mine) override;
};

}  // namespace TundrelSDK::CrossAdv
