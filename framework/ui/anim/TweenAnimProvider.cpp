/*
 * Builds the tweens that fade a view in and out, alone or together with a scale change of its
 * content, and puts the matching still poses. A timed change returns its tween to the caller,
 * which runs it and waits for its end; nothing here keeps it. The two reset methods put the
 * starting pose for a change from rest; without them a tween starts from whatever alpha and scale
 * are there.
 */
#include "framework/ui/anim/TweenAnimProvider.h"

#include "framework/ui/anim/TweenPoses.h"

namespace Morvane::ViewAnimSystem::TweenAnimProviders {

using namespace PanelSystem::TweenPoses;

namespace {

platform::Tween Timed(platform::Tween tween, bool ignoreTimeScale) {
    tween.SetUpdate(ignoreTimeScale);
    return tween;
}

}  // namespace

void FadeProvider::Reset() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
}

platform::Tween FadeProvider::ExecuteOpen(float duration, const ParametersPtr&) {
    return Timed(Fade(canvasGroup, 1, duration), ignoreTimeScale);
}
void FadeProvider::ExecuteOpenInstant(const ParametersPtr&) {
    SetAlpha(canvasGroup, 1);
}
platform::Tween FadeProvider::ExecuteClose(float duration, const ParametersPtr&) {
    return Timed(Fade(canvasGroup, 0, duration), ignoreTimeScale);
}
void FadeProvider::ExecuteCloseInstant(const ParametersPtr&) {
    SetAlpha(canvasGroup, 0);
}
void FadeProvider::ResetBeforeExecuteOpenWhenViewClosed(const ParametersPtr&) {
    SetAlpha(canvasGroup, 0);
}
void FadeProvider::ResetBeforeExecuteCloseWhenViewOpened(const ParametersPtr&) {
    SetAlpha(canvasGroup, 1);
}

void FadeAndScaleProvider::Reset() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    content = ChildRect(*this, "Content");
    // The lower-case name is tried only when "Content" gives no rect. With neither, content stays
    // unset: scale poses are skipped and the scale tween becomes a wait.
    if (!content.IsAlive()) content = ChildRect(*this, "content");
}

platform::Tween FadeAndScaleProvider::ExecuteOpen(float duration, const ParametersPtr&) {
    return Timed(Together(Fade(canvasGroup, 1, duration), Scale(content, normalScale, duration), duration),
                 ignoreTimeScale);
}
void FadeAndScaleProvider::ExecuteOpenInstant(const ParametersPtr&) {
    SetAlpha(canvasGroup, 1);
    SetScale(content, normalScale);
}
platform::Tween FadeAndScaleProvider::ExecuteClose(float duration, const ParametersPtr&) {
    // With the default scales the content goes on growing from 1 to 1.1 while it fades, instead of
    // returning to 0.9.
    return Timed(Together(Fade(canvasGroup, 0, duration), Scale(content, maxScale, duration), duration),
                 ignoreTimeScale);
}
void FadeAndScaleProvider::ExecuteCloseInstant(const ParametersPtr&) {
    SetAlpha(canvasGroup, 0);
    SetScale(content, 0);
}
void FadeAndScaleProvider::ResetBeforeExecuteOpenWhenViewClosed(const ParametersPtr&) {
    SetAlpha(canvasGroup, 0);
    // A close leaves the scale at maxScale, or at 0 when instant, so without this the content
    // would not grow in from minScale.
    SetScale(content, minScale);
}
void FadeAndScaleProvider::ResetBeforeExecuteCloseWhenViewOpened(const ParametersPtr&) {
    SetAlpha(canvasGroup, 1);
    SetScale(content, normalScale);
}

}  // namespace Morvane::ViewAnimSystem::TweenAnimProviders
