#pragma once
// A window strategy that scrubs a keyframe animator state, as ViewAnimator
// does for views. A close interrupted by disabling this component still
// finishes: the closed pose is put and the close callback runs.

#include <string>

#include "framework/ui/anim/AnimatorScrubber.h"
#include "framework/ui/window/WindowAnim.h"

namespace Morvane::WindowSystem {

class WindowAnimAnimator : public WindowAnim {
public:
    platform::Ref<platform::Animator> animator;
    std::string stateNameOpen = "Open";
    bool mirrorOpenToClose = true;
    std::string stateNameClose = "Close";

    float lastNormalized() const { return m_scrubber.lastNormalized; }

    void Fields(platform::FieldVisitor& v) override {
        v("animator", animator);
        v("stateNameOpen", stateNameOpen);
        v("mirrorOpenToClose", mirrorOpenToClose);
        v("stateNameClose", stateNameClose);
    }
    void Awake() override;
    void OnDisable() override;

    void Open(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const ParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const ParametersPtr& parameters) override;

private:
    PanelSystem::ScrubSettings Settings() const;
    PanelSystem::AnimatorScrubber m_scrubber;
    platform::Ref<Window> currentWindow;
    ParametersPtr currentParameters;
};

}  // namespace Morvane::WindowSystem
