/*
 * Runs the tweens of a provider as the open and close animation of a view. The open and close
 * requests first settle the starting pose and status, then the base class takes over; the execute
 * methods do the animating. Those kill the running tween before asking for a new one, so two
 * tweens never drive the same view at once.
 */
#include "framework/ui/anim/ViewAnimTween.h"

#include "platform/tween/Tweens.h"

namespace Morvane::ViewAnimSystem {

void ViewAnimTween::OpenWithOption(OpenOption option) {
    // While the view is still closing this is skipped, so the open goes on from the half-closed
    // pose instead of jumping to the start.
    if (IsClosed() || GetViewStatus() == ViewStatus::Null) {
        if (TweenAnimProvider* p = tweenAnimProvider.Lock())
            p->ResetBeforeExecuteOpenWhenViewClosed(option.parameters);
        SetViewStatus(ViewStatus::Closed);
    }
    ViewAnim::OpenWithOption(option);
}

void ViewAnimTween::CloseWithOption(CloseOption option) {
    if (IsOpened() || GetViewStatus() == ViewStatus::Null) {
        if (TweenAnimProvider* p = tweenAnimProvider.Lock())
            p->ResetBeforeExecuteCloseWhenViewOpened(option.parameters);
        SetViewStatus(ViewStatus::Opened);
    }
    ViewAnim::CloseWithOption(option);
}

void ViewAnimTween::Kill() {
    // False means the tween is not completed: it stays at its current value and its finish
    // callback does not run.
    currentTween.Kill(false);
    currentTween = {};
}

TweenAnimProvider* ViewAnimTween::Provider() {
    TweenAnimProvider* p = tweenAnimProvider.Lock();
    // Must come before the execute call, because the providers read the flag while they build the
    // tween.
    if (p) TweenAnimProvider::SetIgnoreTimeScale(*p, m_ignoreTimeScale);
    return p;
}

void ViewAnimTween::Run(platform::Tween tween, std::function<void()> onFinished) {
    currentTween = tween;
    // Set here as well so that the plain wait used without a provider follows the view's flag.
    tween.SetUpdate(m_ignoreTimeScale);
    tween.OnComplete([onFinished = std::move(onFinished)] {
        // Calling an empty std::function throws, so a change without a callback needs this check.
        if (onFinished) onFinished();
    });
}

void ViewAnimTween::ExecuteOpen(float duration, const ParametersPtr& parameters,
                                std::function<void()> onFinished) {
    Kill();
    TweenAnimProvider* p = Provider();
    // Without a provider the change still ends, after its duration.
    Run(p ? p->ExecuteOpen(duration, parameters) : platform::Tweens::Float(0, 1, duration, [](float) {}),
        std::move(onFinished));
}

void ViewAnimTween::ExecuteOpenInstant(const ParametersPtr& parameters) {
    Kill();
    if (TweenAnimProvider* p = Provider()) p->ExecuteOpenInstant(parameters);
}

void ViewAnimTween::ExecuteClose(float duration, const ParametersPtr& parameters,
                                 std::function<void()> onFinished) {
    Kill();
    TweenAnimProvider* p = Provider();
    Run(p ? p->ExecuteClose(duration, parameters) : platform::Tweens::Float(0, 1, duration, [](float) {}),
        std::move(onFinished));
}

void ViewAnimTween::ExecuteCloseInstant(const ParametersPtr& parameters) {
    Kill();
    if (TweenAnimProvider* p = Provider()) p->ExecuteCloseInstant(parameters);
}

}  // namespace Morvane::ViewAnimSystem
