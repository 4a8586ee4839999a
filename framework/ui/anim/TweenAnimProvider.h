/*
 * Separates what a view animation moves from how it is run. A provider builds a tween or puts a
 * pose, while ViewAnimTween stores the returned tween, attaches the finish callback and kills the
 * tween when another change starts. From rest the order is the matching reset method, then the
 * execute method; an interrupted change skips the reset and goes on from the current pose.
 */
#pragma once
// Tween providers of ViewAnimTween: build the open and close tweens of a view
// and put its poses. Tweens run from the current value, on unscaled time when
// ignoreTimeScale is set (ViewAnimTween copies its view's flag in first).

#include "framework/ui/view/ViewTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Morvane::ViewAnimSystem {

// Base of the providers. A subclass must supply the four execute methods; the reset methods are
// optional.
class TweenAnimProvider : public platform::Behaviour {
public:
    // ViewAnimTween overwrites this before each execute call, so a value set by hand lasts only
    // until the next change of the view.
    bool ignoreTimeScale = true;
    void Fields(platform::FieldVisitor& v) override { v("ignoreTimeScale", ignoreTimeScale); }
    static void SetIgnoreTimeScale(TweenAnimProvider& provider, bool value) {
        provider.ignoreTimeScale = value;
    }

    // The returned tween should last for duration, since the view's change finishes when it
    // completes. ViewAnimTween sets its own completion callback on it.
    virtual platform::Tween ExecuteOpen(float duration, const ParametersPtr& parameters) = 0;
    virtual void ExecuteOpenInstant(const ParametersPtr& parameters) = 0;
    virtual platform::Tween ExecuteClose(float duration, const ParametersPtr& parameters) = 0;
    virtual void ExecuteCloseInstant(const ParametersPtr& parameters) = 0;
    // Called only when the view is closed or has no status yet. Left empty, the open starts from
    // the pose the object already has.
    virtual void ResetBeforeExecuteOpenWhenViewClosed(const ParametersPtr&) {}
    virtual void ResetBeforeExecuteCloseWhenViewOpened(const ParametersPtr&) {}
};

namespace TweenAnimProviders {

class FadeProvider : public TweenAnimProvider {
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;
    void Fields(platform::FieldVisitor& v) override {
        // The base call passes ignoreTimeScale to the visitor too; an override without it would
        // drop that field.
        TweenAnimProvider::Fields(v);
        v("canvasGroup", canvasGroup);
    }
    void Reset();
    platform::Tween ExecuteOpen(float duration, const ParametersPtr& parameters) override;
    void ExecuteOpenInstant(const ParametersPtr& parameters) override;
    platform::Tween ExecuteClose(float duration, const ParametersPtr& parameters) override;
    void ExecuteCloseInstant(const ParametersPtr& parameters) override;
    void ResetBeforeExecuteOpenWhenViewClosed(const ParametersPtr& parameters) override;
    void ResetBeforeExecuteCloseWhenViewOpened(const ParametersPtr& parameters) override;
};

class FadeAndScaleProvider : public TweenAnimProvider {
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::RectTransform> content;
    // Scale at which an open from rest begins. With the defaults a full cycle goes from 0.9 to 1
    // on opening and from 1 to 1.1 on closing.
    float minScale = 0.9f;
    float normalScale = 1;
    float maxScale = 1.1f;
    void Fields(platform::FieldVisitor& v) override {
        TweenAnimProvider::Fields(v);
        v("canvasGroup", canvasGroup);
        v("content", content);
        v("minScale", minScale);
        v("normalScale", normalScale);
        v("maxScale", maxScale);
    }
    void Reset();
    platform::Tween ExecuteOpen(float duration, const ParametersPtr& parameters) override;
    void ExecuteOpenInstant(const ParametersPtr& parameters) override;
    platform::Tween ExecuteClose(float duration, const ParametersPtr& parameters) override;
    void ExecuteCloseInstant(const ParametersPtr& parameters) override;
    void ResetBeforeExecuteOpenWhenViewClosed(const ParametersPtr& parameters) override;
    void ResetBeforeExecuteCloseWhenViewOpened(const ParametersPtr& parameters) override;
};

}  // namespace TweenAnimProviders
}  // namespace Morvane::ViewAnimSystem
