/*
 * Plays animator states by setting their normalized time by hand, frame by frame, instead of
 * letting the animator run. Open and Close stop what is running, store the callback and start
 * Scrub as a routine on the owner. lastNormalized is shared by all of them, so an animation that
 * interrupts another picks up from the pose last shown. The instant variants jump to the end pose,
 * and the TakePending methods hand an unfinished callback to the caller.
 */
#include "framework/ui/anim/AnimatorScrubber.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Morvane::PanelSystem {

// Update(0) applies the new pose at once without moving time on.
void AnimatorScrubber::Show(platform::Animator* animator, const std::string& state, float normalized) {
    if (!animator) return;
    animator->Play(platform::Animator::StringToHash(state), 0, normalized);
    animator->Update(0);
}

void AnimatorScrubber::Prepare(const ScrubSettings& s) {
    if (!s.animator) return;
    if (s.animator->gameObject()) s.animator->gameObject()->SetActive(true);
    s.animator->set_enabled(true);
}

// Stopping neither runs nor clears the stored callbacks; they stay until taken, replaced or
// finished.
void AnimatorScrubber::StopAll(platform::Behaviour& owner) {
    if (m_runnerOpen.IsValid()) owner.StopRoutine(m_runnerOpen);
    m_runnerOpen = {};
    if (m_runnerClose.IsValid()) owner.StopRoutine(m_runnerClose);
    m_runnerClose = {};
}

// A routine that already ended (nothing to play) leaves the slot alone: its
// callback may have started the next animation, whose handle is there now.
void AnimatorScrubber::Keep(platform::RoutineHandle& slot, platform::RoutineHandle started) {
    if (started.IsValid() && platform::Engine::Require().routines().IsRunning(started)) slot = started;
}

void AnimatorScrubber::Open(platform::Behaviour& owner, const ScrubSettings& s, float duration, bool unscaled,
                            std::function<void()> onFinished) {
    Prepare(s);
    StopAll(owner);
    // Stored before the start, because the routine may finish inside StartRoutine and clears this
    // member when it does.
    m_currentActionOnFinishedExecuteOpen = onFinished;
    Keep(m_runnerOpen,
         owner.StartRoutine(Scrub(this, s.animator, s.stateNameOpen, 1, duration, !s.mirrorOpenToClose,
                                  unscaled, false, std::move(onFinished))));
}

void AnimatorScrubber::Close(platform::Behaviour& owner, const ScrubSettings& s, float duration,
                             bool unscaled, ParametersPtr parameters, std::function<void()> onFinished) {
    Prepare(s);
    StopAll(owner);
    m_currentParameters = std::move(parameters);
    m_currentActionOnFinishedExecuteClose = onFinished;
    // Mirrored: the open state backwards from where it is. Otherwise the close
    // state forwards, from 1 minus the last shown time.
    if (s.mirrorOpenToClose)
        Keep(m_runnerClose, owner.StartRoutine(Scrub(this, s.animator, s.stateNameOpen, 0, duration, false,
                                                     unscaled, true, std::move(onFinished))));
    else
        Keep(m_runnerClose, owner.StartRoutine(Scrub(this, s.animator, s.stateNameClose, 1, duration, true,
                                                     unscaled, true, std::move(onFinished))));
}

void AnimatorScrubber::OpenInstant(platform::Behaviour& owner, const ScrubSettings& s) {
    StopAll(owner);
    lastNormalized = 1;
    Show(s.animator, s.stateNameOpen, 1);
}

// The value left behind sets where the next Open starts: mirrored it begins at 0, otherwise at 1 -
// 1 = 0 as well.
void AnimatorScrubber::CloseInstant(platform::Behaviour& owner, const ScrubSettings& s) {
    StopAll(owner);
    if (s.mirrorOpenToClose) {
        lastNormalized = 0;
        Show(s.animator, s.stateNameOpen, 0);
    } else {
        lastNormalized = 1;
        Show(s.animator, s.stateNameClose, 1);
    }
}

// Forgets the handle without stopping the routine, so a running one must be stopped first. The
// member is set to null because a moved-from std::function has no defined content.
std::function<void()> AnimatorScrubber::TakePendingOpen() {
    m_runnerOpen = {};
    std::function<void()> callback = std::move(m_currentActionOnFinishedExecuteOpen);
    m_currentActionOnFinishedExecuteOpen = nullptr;
    return callback;
}

std::function<void()> AnimatorScrubber::TakePendingClose(ParametersPtr& parameters) {
    m_runnerClose = {};
    parameters = std::move(m_currentParameters);
    m_currentParameters = nullptr;
    std::function<void()> callback = std::move(m_currentActionOnFinishedExecuteClose);
    m_currentActionOnFinishedExecuteClose = nullptr;
    return callback;
}

// Arguments are taken by value since the coroutine outlives the call. self is a plain pointer and
// must outlive the routine.
platform::Routine AnimatorScrubber::Scrub(AnimatorScrubber* self, platform::Ref<platform::Animator> animator,
                                          std::string state, float endNormalized, float duration,
                                          bool reverse, bool unscaled, bool isClose,
                                          std::function<void()> onFinished) {
    // With a duration of 2 and a last position of 0.25, this starts at 0.5, or at 1.5 when
    // reversed.
    float time = duration * (reverse ? 1 - self->lastNormalized : self->lastNormalized);
    const float endTime = duration * endNormalized;
    // Already at the end, it goes straight to the callback. A duration of 0 makes both times 0, so
    // the divisions below are not reached.
    if (endTime != time) {
        const bool up = endTime > time;
        for (;;) {
            self->lastNormalized = time / duration;
            // Locked anew each frame. If the animator is gone, Show does nothing, but the timing
            // goes on and the callback still runs.
            Show(animator.Lock(), state, time / duration);
            co_yield platform::WaitForFrameEnd{};
            const float dt = unscaled ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
            time += up ? dt : -dt;
            if (up ? time >= endTime : time <= endTime) break;
        }
        // The last step usually overshoots, so the exact end pose is set here.
        self->lastNormalized = endNormalized;
        Show(animator.Lock(), state, endNormalized);
    }
    // Handles are cleared before the callback, which may start the next animation.
    if (isClose) {
        self->m_currentActionOnFinishedExecuteClose = nullptr;
        self->m_currentParameters = nullptr;
        self->m_runnerClose = {};
    } else {
        self->m_currentActionOnFinishedExecuteOpen = nullptr;
        self->m_runnerOpen = {};
    }
    // This is the routine's own copy, unaffected by clearing the member above.
    if (onFinished) onFinished();
}

}  // namespace Morvane::PanelSystem
