#pragma once
// Window strategies built on tweens: fade; fade and scale mirrored; fade and
// scale up; ping-pong on curves. Each open or close kills the running tween
// without completing it (its finish never comes), builds a new one from the
// current alpha and scale, and on completion clears it and calls the finish
// callback. The immediate operations kill the tween and put the pose.

#include "framework/ui/window/WindowAnim.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Morvane::WindowSystem {

// What the four tween strategies share: the running tween and its handling.
class WindowAnimTweenBase : public WindowAnim {
public:
    platform::Tween currentTween;
    void Kill();

protected:
    void Run(platform::Tween tween, bool ignoreTimeScale, std::function<void()> onFinished);
};

class WindowAnimTweenFade : public WindowAnimTweenBase {
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;
    void Fields(platform::FieldVisitor& v) override { v("canvasGroup", canvasGroup); }
    void Reset();

    void Open(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const ParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const ParametersPtr& parameters) override;
};

class WindowAnimTweenFadeAndScaleMirror : public WindowAnimTweenBase {
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::RectTransform> content;
    float minScale = 0.9f;
    float normalScale = 1;
    void Fields(platform::FieldVisitor& v) override {
        v("canvasGroup", canvasGroup);
        v("content", content);
        v("minScale", minScale);
        v("normalScale", normalScale);
    }
    void Reset();

    void Open(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const ParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const ParametersPtr& parameters) override;
};

class WindowAnimTweenFadeAndScaleUp : public WindowAnimTweenBase {
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::RectTransform> content;
    float minScale = 0.9f;
    float normalScale = 1;
    float maxScale = 1.1f;
    void Fields(platform::FieldVisitor& v) override {
        v("canvasGroup", canvasGroup);
        v("content", content);
        v("minScale", minScale);
        v("normalScale", normalScale);
        v("maxScale", maxScale);
    }
    void Reset();

    void Open(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const ParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const ParametersPtr& parameters) override;
    void ResetBeforeOpenWhenViewClosed();
    void ResetBeforeCloseWhenViewOpened();
};

class WindowAnimTweenPingPong : public WindowAnimTweenBase {
public:
    // The content's scale while closed, on all three axes.
    static constexpr float kClosedScale = 0.22146f;

    WindowAnimTweenPingPong();
    platform::Ref<platform::CanvasGroup> canvasGroup;  // optional: without it only the scale moves
    platform::Ref<platform::RectTransform> content;
    platform::AnimationCurve openCurve;
    platform::AnimationCurve closeCurve;
    void Fields(platform::FieldVisitor& v) override {
        v("canvasGroup", canvasGroup);
        v("content", content);
        v("openCurve", openCurve);
        v("closeCurve", closeCurve);
    }
    void Reset();

    void Open(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const ParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const ParametersPtr& parameters) override;
};

}  // namespace Morvane::WindowSystem
