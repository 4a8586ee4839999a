/*
 * Logs engine callbacks, touches and scene changes as text, and runs two timed routines, one that
 * loads a scene and one that quits the application. FrameTag prefixes every line with the current
 * frame number, which lets a reader put the output of different components in order. The timeline
 * and the quitter each start a coroutine in Start, which suspends on real time and then acts.
 * RegisterSampleTypes ties these classes, and those of the sibling sample files, to their names in
 * the component registry.
 */
#include "app/sample/SampleComponents.h"

#include <cstdio>

#include "app/sample/SampleClock.h"
#include "app/sample/SamplePlatformComponents.h"
#include "app/sample/SampleScatter.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/values/CompositeFormat.h"

namespace player {

using platform::Log;

namespace {
// Rounds to whole units, so (12.3, 7.8) gives "(12, 8)". snprintf cuts off text that does not fit
// the buffer instead of writing past its end.
std::string Point(const platform::Vector2& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}
}  // namespace

std::string FrameTag() {
    return "[frame " + std::to_string(platform::Time::frameCount()) + "] ";
}

void SampleLifecycle::Awake() {
    Log::Info(FrameTag() + label + ": Awake", this);
}
void SampleLifecycle::OnEnable() {
    Log::Info(FrameTag() + label + ": OnEnable", this);
}
void SampleLifecycle::Start() {
    Log::Info(FrameTag() + label + ": Start", this);
}
void SampleLifecycle::OnDisable() {
    Log::Info(FrameTag() + label + ": OnDisable", this);
}
void SampleLifecycle::OnDestroy() {
    Log::Info(FrameTag() + label + ": OnDestroy", this);
}
void SampleLifecycle::OnApplicationPause(bool paused) {
    Log::Info(FrameTag() + label + (paused ? ": OnApplicationPause(true)" : ": OnApplicationPause(false)"),
              this);
}
void SampleLifecycle::OnApplicationQuit() {
    Log::Info(FrameTag() + label + ": OnApplicationQuit", this);
}

void SampleTimeline::Start() {
    StartRoutine(Timeline(waitSeconds, nextScene));
}

// The parameters are taken by value because the coroutine outlives the call in Start: its frame
// keeps its own copies across the wait, so later changes to the fields do not reach it.
platform::Routine SampleTimeline::Timeline(float seconds, std::string next) {
    Log::Info(FrameTag() + "timeline: waiting " + platform::Format("{0:0.###}", seconds) + " s of real time");
    co_yield platform::WaitForRealSeconds{seconds};
    Log::Info(FrameTag() + "timeline: waited, real time is " +
              platform::Format("{0:0.###}", platform::Time::realtimeSinceStartup()) + " s");
    // With no next scene the routine ends here and the current scene stays.
    if (next.empty()) co_return;
    // The handle is locked after the wait, not before it, since the transitioner may have been
    // destroyed in the meantime. Without one, the engine loads the scene directly.
    if (auto* t = transitioner.Lock()) {
        using Events = Morvane::SceneTransitionerSystem::SceneTransitionerEvents;
        // Both listeners are added before the load is started, so that neither event can be
        // missed. They capture nothing, so they stay valid if the scene change destroys this
        // component.
        Events::EventOnce::onLoadDone.Add(
            [](const std::string& scene) { Log::Info(FrameTag() + "transition: \"" + scene + "\" loaded"); });
        Events::EventOnce::onTransitionEnd.Add([](const std::string& scene) {
            Log::Info(FrameTag() + "transition: \"" + scene + "\" shown, loading window closed");
        });
        Log::Info(FrameTag() + "timeline: loading scene \"" + next + "\" behind the loading window");
        t->LoadSceneAsync(next);
    } else {
        Log::Info(FrameTag() + "timeline: loading scene \"" + next + "\"");
        platform::Engine::Require().LoadScene(next);
    }
}

// A touch has one phase per frame and so logs at most one line; phases other than these three log
// nothing.
void SampleInputLogger::Update() {
    const platform::Input& input = platform::Input::Current();
    for (const platform::Touch& t : input.touches()) {
        if (t.phase == platform::TouchPhase::Began)
            Log::Info(FrameTag() + "input: touch began at " + Point(t.position));
        if (t.phase == platform::TouchPhase::Moved)
            Log::Info(FrameTag() + "input: touch moved to " + Point(t.position));
        if (t.phase == platform::TouchPhase::Ended)
            Log::Info(FrameTag() + "input: touch ended at " + Point(t.position));
    }
    if (input.GetKeyDown("space")) Log::Info(FrameTag() + "input: space pressed");
}

void SampleQuitter::Start() {
    StartRoutine(QuitTimeline(afterSeconds));
}

platform::Routine SampleQuitter::QuitTimeline(float seconds) {
    co_yield platform::WaitForRealSeconds{seconds};
    Log::Info(FrameTag() + "quitter: asking the application to quit");
    platform::Application::Quit();
}

void SampleKeepAcrossLoads::Awake() {
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void RegisterSampleTypes(platform::ComponentRegistry& registry) {
    // The registry remembers the module's name, so a second call on the same registry returns here
    // and registers nothing twice.
    if (!registry.MarkModuleRegistered("sample")) return;
    registry.Register<SampleLifecycle>("SampleLifecycle");
    registry.Register<SampleTimeline>("SampleTimeline");
    registry.Register<SampleInputLogger>("SampleInputLogger");
    registry.Register<SampleQuitter>("SampleQuitter");
    registry.Register<SampleKeepAcrossLoads>("SampleKeepAcrossLoads");
    registry.Register<SampleGateLogger>("SampleGateLogger");
    registry.Register<SampleSplineRunner>("SampleSplineRunner");
    registry.Register<SampleNavWalker>("SampleNavWalker");
    registry.Register<SampleScreenRaycaster>("SampleScreenRaycaster");
    registry.Register<SampleMediaShow>("SampleMediaShow");
    registry.Register<SampleScatter>("SampleScatter");
    registry.Register<SampleClock>("SampleClock");
}

}  // namespace player
