#pragma once
// Views animated by a tween provider (ViewAnimTween) and views without an
// animation (ViewAnimInstant).

#include "framework/ui/anim/TweenAnimProvider.h"
#include "framework/ui/view/ViewAnim.h"

namespace Morvane::ViewAnimSystem {

class ViewAnimTween : public ViewAnim {
public:
    platform::Ref<TweenAnimProvider> tweenAnimProvider;
    platform::Tween currentTween;

    void Fields(platform::FieldVisitor& v) override {
        ViewAnim::Fields(v);
        v("tweenAnimProvider", tweenAnimProvider);
    }
    // From rest the provider puts its starting pose and the view counts as
    // Closed (Opened for a close), so the base never forces its own pose.
    void OpenWithOption(OpenOption option) override;
    void CloseWithOption(CloseOption option) override;

    void ExecuteOpen(float duration, const ParametersPtr& parameters,
                     std::function<void()> onFinished) override;
    void ExecuteOpenInstant(const ParametersPtr& parameters) override;
    void ExecuteClose(float duration, const ParametersPtr& parameters,
                      std::function<void()> onFinished) override;
    void ExecuteCloseInstant(const ParametersPtr& parameters) override;

private:
    void Kill();
    TweenAnimProvider* Provider();
    void Run(platform::Tween tween, std::function<void()> onFinished);
};

// No animation: a timed change finishes at once.
class ViewAnimInstant : public ViewAnim {
public:
    void ExecuteOpen(float, const ParametersPtr&, std::function<void()> onFinished) override {
        if (onFinished) onFinished();
    }
    void ExecuteOpenInstant(const ParametersPtr&) override {}
    void ExecuteClose(float, const ParametersPtr&, std::function<void()> onFinished) override {
        if (onFinished) onFinished();
    }
    void ExecuteCloseInstant(const ParametersPtr&) override {}
};

}  // namespace Morvane::ViewAnimSystem
