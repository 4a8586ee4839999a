#pragma once
// A view animated by scrubbing a keyframe animator state: opening plays the
// open state towards its end, closing plays it backwards (mirrored) or plays
// the close state. A close interrupted by deactivation still finishes: the
// closed pose is put and the close callback runs.

#include <string>

#include "framework/ui/anim/AnimatorScrubber.h"
#include "framework/ui/view/ViewAnim.h"

namespace Morvane::ViewAnimSystem {

class ViewAnimator : public ViewAnim {
public:
    struct Config {
        platform::Ref<platform::Animator> m_animator;
        std::string m_stateNameOpen = "Open";
        bool m_mirrorOpenToClose = true;
        std::string m_stateNameClose;
        void Fields(platform::FieldVisitor& v) {
            v("m_animator", m_animator);
            v("m_stateNameOpen", m_stateNameOpen);
            v("m_mirrorOpenToClose", m_mirrorOpenToClose);
            v("m_stateNameClose", m_stateNameClose);
        }
    };
    Config m_config;

    float lastNormalized() const { return m_scrubber.lastNormalized; }

    void Fields(platform::FieldVisitor& v) override {
        ViewAnim::Fields(v);
        v("m_config", m_config);
    }
    void Awake() override;
    void OnDisable() override;

    void ExecuteOpen(float duration, const ParametersPtr& parameters,
                     std::function<void()> onFinished) override;
    void ExecuteOpenInstant(const ParametersPtr& parameters) override;
    void ExecuteClose(float duration, const ParametersPtr& parameters,
                      std::function<void()> onFinished) override;
    void ExecuteCloseInstant(const ParametersPtr& parameters) override;

private:
    PanelSystem::ScrubSettings Settings() const;
    PanelSystem::AnimatorScrubber m_scrubber;
};

}  // namespace Morvane::ViewAnimSystem
