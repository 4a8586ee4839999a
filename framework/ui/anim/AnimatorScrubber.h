#pragma once
// Shows an animator state at a normalized time chosen by hand, moving that
// time frame by frame towards an end: the animation of ViewAnimator and
// WindowAnimAnimator. The animator's speed is 0, so the state only ever shows
// the time chosen here; lastNormalized remembers it, so an open that
// interrupts a close resumes from the pose the close reached.
//
// Main thread only. Routines run on the owning behaviour and stop with it.

#include <functional>
#include <string>

#include "framework/ui/panel/PanelTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

namespace Morvane::PanelSystem {

struct ScrubSettings {
    platform::Animator* animator = nullptr;
    std::string stateNameOpen;
    bool mirrorOpenToClose = true;
    std::string stateNameClose;
};

class AnimatorScrubber {
public:
    float lastNormalized = 0;

    // Scrubs the open state to 1 (from 1 - last when not mirrored), then calls
    // onFinished. The callback is remembered until it ends.
    void Open(platform::Behaviour& owner, const ScrubSettings& s, float duration, bool unscaled,
              std::function<void()> onFinished);
    // Mirrored: the open state back to 0; otherwise the close state to 1 from
    // 1 - last. The callback and parameters are remembered until it ends.
    void Close(platform::Behaviour& owner, const ScrubSettings& s, float duration, bool unscaled,
               ParametersPtr parameters, std::function<void()> onFinished);
    void OpenInstant(platform::Behaviour& owner, const ScrubSettings& s);
    void CloseInstant(platform::Behaviour& owner, const ScrubSettings& s);

    // An open is running (its callback has not come yet).
    bool openPending() const { return m_runnerOpen.IsValid(); }
    // Ends a pending open without running it: clears the handle and hands back its callback.
    std::function<void()> TakePendingOpen();
    // A close is running (its callback has not come yet).
    bool closePending() const { return m_runnerClose.IsValid(); }
    // Ends a pending close without running it: clears the handles and hands
    // back its callback and parameters.
    std::function<void()> TakePendingClose(ParametersPtr& parameters);

    // One pose: play the state at a normalized time and evaluate at once.
    static void Show(platform::Animator* animator, const std::string& state, float normalized);

private:
    void StopAll(platform::Behaviour& owner);
    static void Keep(platform::RoutineHandle& slot, platform::RoutineHandle started);
    static void Prepare(const ScrubSettings& s);
    static platform::Routine Scrub(AnimatorScrubber* self, platform::Ref<platform::Animator> animator,
                                   std::string state, float endNormalized, float duration, bool reverse,
                                   bool unscaled, bool isClose, std::function<void()> onFinished);

    platform::RoutineHandle m_runnerOpen;
    platform::RoutineHandle m_runnerClose;
    std::function<void()> m_currentActionOnFinishedExecuteOpen;
    std::function<void()> m_currentActionOnFinishedExecuteClose;
    ParametersPtr m_currentParameters;
};

}  // namespace Morvane::PanelSystem
