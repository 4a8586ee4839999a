/*
 * Turns the show events shared by all presenters into per-presenter hooks and keeps asking for a
 * show until one succeeds. Awake subscribes before Start sends the first request, so its outcome
 * is not missed. A success event for this presenter sets ShowSuccess, which also ends the retry
 * routine.
 */
#include "services/crosspromo/CrossAdPresenterBehaviour.h"

#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "services/crosspromo/CrossAdv.h"

namespace TundrelSDK::CrossAdv {

void CrossAdPresenterBehaviour::Awake() {
    // The listeners stay for the process; each holds the presenter weakly and
    // does nothing once it is destroyed.
    platform::Ref<CrossAdPresenterBehaviour> self(this);
    CrossAdv::OnShowAdsSuccess.AddListener([self](ICrossAdPresenter* presenter) {
        CrossAdPresenterBehaviour* p = self.Lock();
        // Shows of other presenters arrive here too; the comparison uses the ICrossAdPresenter
        // base pointer because that is what the event carries.
        if (!p || presenter != static_cast<ICrossAdPresenter*>(p)) return;
        p->ShowSuccess = true;
        p->OnShowSucceeded();
    });
    CrossAdv::OnShowAdsFailed.AddListener([self](ICrossAdPresenter* presenter) {
        if (CrossAdPresenterBehaviour* p = self.Lock())
            p->OnShowFailed(presenter == static_cast<ICrossAdPresenter*>(p));
    });
}

void CrossAdPresenterBehaviour::Start() {
    RequestShow();
    StartRoutine(RetryRoutine());
}

void CrossAdPresenterBehaviour::Fields(platform::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("ShowSuccess", ShowSuccess);
}

void CrossAdPresenterBehaviour::SetVisible(platform::CanvasGroup* group, bool visible) {
    if (!group) return;
    group->alpha = visible ? 1.0f : 0.0f;
    group->blocksRaycasts = visible;
    group->interactable = visible;
}

platform::Routine CrossAdPresenterBehaviour::RetryRoutine() {
    float countdown = 3;
    int tries = 0;
    while (!ShowSuccess) {
        countdown -= platform::Time::deltaTime();
        if (countdown < 0) {
            // The gaps grow by 3 s per try: 3, 3, 6, 9, 12, ...
            countdown = 3.0f * static_cast<float>(tries) + 3.0f;
            // Raised after the gap is computed: the first expiry sees 0 and sets 3 * 0 + 3 = 3 s,
            // the second sees 1 and sets 6 s.
            ++tries;
            RequestShow();
        }
        co_yield nullptr;
    }
}

}  // namespace TundrelSDK::CrossAdv
