#pragma once
// What the four presenters share: the listeners on the show events (held
// weakly, so a destroyed presenter is skipped), the first show request at
// start, and the retry routine that asks again after about 3, 6, 12, 21, 33 s
// until a show for this presenter succeeded. Main thread.

#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "services/crosspromo/ICrossAdPresenter.h"

namespace TundrelSDK::CrossAdv {

class CrossAdPresenterBehaviour : public platform::Behaviour, public ICrossAdPresenter {
public:
    // Set by the first successful show for this presenter; never cleared.
    bool ShowSuccess = false;

    void Awake() override;
    void Start() override;
    void Fields(platform::FieldVisitor& v) override;

protected:
    // Asks CrossAdv for a show of this presenter's kind (nothing without one).
    virtual void RequestShow() = 0;
    // After ShowSuccess is set by a success event for this presenter.
    virtual void OnShowSucceeded() {}
    // For every failure event; `mine` when it is for this presenter.
    virtual void OnShowFailed(bool /*mine*/) {}

    // The UI presenters' visibility: alpha, ray blocking and interaction together.
    static void SetVisible(platform::CanvasGroup* group, bool visible);

private:
    platform::Routine RetryRoutine();
};

}  // namespace TundrelSDK::CrossAdv
