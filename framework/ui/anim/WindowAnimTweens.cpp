/*
 * Animates windows with tweens of alpha and scale in four styles. A timed operation kills the
 * running tween, builds its own and passes it to Run, which applies the time scale choice and
 * reports the end; an immediate one kills the tween and writes the pose. Killing comes first in
 * each of them, since a tween left running would overwrite the new pose on its next update. The
 * duration is not shortened after an interruption: a fade reopened at alpha 0.4 takes the full
 * time to reach 1.
 */
#include "framework/ui/anim/WindowAnimTweens.h"

#include "framework/ui/anim/TweenPoses.h"
#include "framework/ui/window/Window.h"
#include "platform/tween/Tweens.h"

namespace Morvane::WindowSystem {

using namespace PanelSystem::TweenPoses;
using platform::Tweens;

void WindowAnimTweenBase::Kill() {
    // Also reached when nothing is running, with currentTween as an empty handle.
    currentTween.Kill(false);
    currentTween = {};
}

void WindowAnimTweenBase::Run(platform::Tween tween, bool ignoreTimeScale, std::function<void()> onFinished) {
    currentTween = tween;
    tween.SetUpdate(ignoreTimeScale);
    // The callback holds a weak reference instead of this, because the component may be destroyed
    // before the tween completes. onFinished is called even then.
    const platform::Ref<WindowAnimTweenBase> self(this);
    tween.OnComplete([self, onFinished = std::move(onFinished)] {
        // Cleared before onFinished runs: if the callback starts a new open or close, clearing
        // afterwards would lose the handle of that new tween and Kill could no longer stop it.
        if (WindowAnimTweenBase* s = self.Lock()) s->currentTween = {};
        if (onFinished) onFinished();
    });
}

// --- fade ---

void WindowAnimTweenFade::Reset() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
}

void WindowAnimTweenFade::Open(Window&, float duration, bool ignoreTimeScale, const ParametersPtr&,
                               std::function<void()> onFinished) {
    Kill();
    // No starting pose is put, so the fade begins at the alpha left by the last operation.
    Run(Fade(canvasGroup, 1, duration), ignoreTimeScale, std::move(onFinished));
}
void WindowAnimTweenFade::OpenImmediate(Window&, const ParametersPtr&) {
    Kill();
    SetAlpha(canvasGroup, 1);
}
void WindowAnimTweenFade::Close(Window&, float duration, bool ignoreTimeScale, const ParametersPtr&,
                                std::function<void()> onFinished) {
    Kill();
    Run(Fade(canvasGroup, 0, duration), ignoreTimeScale, std::move(onFinished));
}
void WindowAnimTweenFade::CloseImmediate(Window&, const ParametersPtr&) {
    Kill();
    SetAlpha(canvasGroup, 0);
}

// --- fade and scale, mirrored ---

void WindowAnimTweenFadeAndScaleMirror::Reset() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    // Without such a child the content stays unset and only the alpha changes.
    content = ChildRect(*this, "Content");
}

void WindowAnimTweenFadeAndScaleMirror::Open(Window&, float duration, bool ignoreTimeScale,
                                             const ParametersPtr&, std::function<void()> onFinished) {
    Kill();
    Run(Together(Fade(canvasGroup, 1, duration), Scale(content, normalScale, duration), duration),
        ignoreTimeScale, std::move(onFinished));
}
void WindowAnimTweenFadeAndScaleMirror::OpenImmediate(Window&, const ParametersPtr&) {
    Kill();
    SetAlpha(canvasGroup, 1);
    SetScale(content, normalScale);
}
void WindowAnimTweenFadeAndScaleMirror::Close(Window&, float duration, bool ignoreTimeScale,
                                              const ParametersPtr&, std::function<void()> onFinished) {
    Kill();
    // Closing ends at minScale, which is where the next open begins. With the defaults the content
    // goes from 0.9 to 1 and back to 0.9, so this style needs no reset before opening.
    Run(Together(Fade(canvasGroup, 0, duration), Scale(content, minScale, duration), duration),
        ignoreTimeScale, std::move(onFinished));
}
void WindowAnimTweenFadeAndScaleMirror::CloseImmediate(Window&, const ParametersPtr&) {
    Kill();
    SetAlpha(canvasGroup, 0);
    SetScale(content, minScale);
}

// --- fade and scale up ---

void WindowAnimTweenFadeAndScaleUp::Reset() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    content = ChildRect(*this, "Content");
}

// Needed because a close ends at maxScale: without it the next open would shrink the content from
// 1.1 to 1 instead of growing it from 0.9.
void WindowAnimTweenFadeAndScaleUp::ResetBeforeOpenWhenViewClosed() {
    SetAlpha(canvasGroup, 0);
    SetScale(content, minScale);
}
void WindowAnimTweenFadeAndScaleUp::ResetBeforeCloseWhenViewOpened() {
    SetAlpha(canvasGroup, 1);
    SetScale(content, normalScale);
}

void WindowAnimTweenFadeAndScaleUp::Open(Window& window, float duration, bool ignoreTimeScale,
                                         const ParametersPtr&, std::function<void()> onFinished) {
    Kill();
    // Opened from rest it grows in from the small pose; re-opened while
    // closing it goes on from where the close left it.
    const WindowState left = window.preWindowState();
    if (left == WindowState::Closed || left == WindowState::Null) ResetBeforeOpenWhenViewClosed();
    Run(Together(Fade(canvasGroup, 1, duration), Scale(content, normalScale, duration), duration),
        ignoreTimeScale, std::move(onFinished));
}
void WindowAnimTweenFadeAndScaleUp::OpenImmediate(Window&, const ParametersPtr&) {
    Kill();
    SetAlpha(canvasGroup, 1);
    SetScale(content, normalScale);
}
void WindowAnimTweenFadeAndScaleUp::Close(Window& window, float duration, bool ignoreTimeScale,
                                          const ParametersPtr&, std::function<void()> onFinished) {
    Kill();
    const WindowState left = window.preWindowState();
    // A window at rest starts from the full pose. An open interrupted at scale 0.95 is not reset,
    // and the content grows from there to 1.1.
    if (left == WindowState::Opened || left == WindowState::Null) ResetBeforeCloseWhenViewOpened();
    Run(Together(Fade(canvasGroup, 0, duration), Scale(content, maxScale, duration), duration),
        ignoreTimeScale, std::move(onFinished));
}
void WindowAnimTweenFadeAndScaleUp::CloseImmediate(Window&, const ParametersPtr&) {
    Kill();
    SetAlpha(canvasGroup, 0);
    // Ends at 0 and not at maxScale as the timed close does. An open from the closed state puts
    // minScale first, so it does not start from 0.
    SetScale(content, 0);
}

// --- ping-pong ---

WindowAnimTweenPingPong::WindowAnimTweenPingPong()
    : openCurve({{0, 0, 0, 0}, {0.5714f, 1.144847f, 0, 0}, {0.8f, 0.95f, 0, 0}, {1, 1, 0, 0}}),
      closeCurve({{0, 0, 0, 0}, {0.2f, 0.05f, 0, 0}, {0.4286f, -0.144847f, 0, 0}, {1, 1, 0, 0}}) {}

void WindowAnimTweenPingPong::Reset() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    content = ChildRect(*this, "Content");
}

void WindowAnimTweenPingPong::Open(Window&, float duration, bool ignoreTimeScale, const ParametersPtr&,
                                   std::function<void()> onFinished) {
    Kill();
    platform::Tween scale = Scale(content, 1, duration);
    // The curve scales the distance to travel and may pass 1. With the default curve, from 0.22146
    // the distance is 0.77854: at 0.5714 of the time the scale is 0.22146 + 0.77854 * 1.144847,
    // about 1.113, at 0.8 it is about 0.961, and it ends at 1.
    scale.SetEase(openCurve);
    platform::Tween fade;
    // Without a canvas group the fade stays an inactive tween, which Together leaves out; the
    // scale tween alone gives the sequence its length.
    if (canvasGroup.IsAlive()) {
        fade = Fade(canvasGroup, 1, duration);
        fade.SetEase(platform::Ease::InOutSine);
    }
    Run(Together(scale, fade, duration), ignoreTimeScale, std::move(onFinished));
}
void WindowAnimTweenPingPong::OpenImmediate(Window&, const ParametersPtr&) {
    Kill();
    SetScale(content, 1);
    SetAlpha(canvasGroup, 1);
}
void WindowAnimTweenPingPong::Close(Window&, float duration, bool ignoreTimeScale, const ParametersPtr&,
                                    std::function<void()> onFinished) {
    Kill();
    platform::Tween scale = Scale(content, kClosedScale, duration);
    // The default close curve is the open curve played backwards: its key at 0.2 is 0.05, matching
    // 0.95 at 0.8. From 1 the scale dips to about 0.961, swells to about 1.113 at 0.4286 of the
    // time, then drops to kClosedScale.
    scale.SetEase(closeCurve);
    platform::Tween fade;
    if (canvasGroup.IsAlive()) {
        fade = Fade(canvasGroup, 0, duration);
        fade.SetEase(platform::Ease::InOutSine);
    }
    Run(Together(scale, fade, duration), ignoreTimeScale, std::move(onFinished));
}
void WindowAnimTweenPingPong::CloseImmediate(Window&, const ParametersPtr&) {
    Kill();
    // The same scale the timed close ends at, so the next open covers the same distance after
    // either kind of close.
    SetScale(content, kClosedScale);
    SetAlpha(canvasGroup, 0);
}

}  // namespace Morvane::WindowSystem
