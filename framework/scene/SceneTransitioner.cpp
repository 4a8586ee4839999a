/*
 * Plays a scene change behind a loading window. LoadSceneAsync records the request and opens the
 * window; the window's opened event starts the LoadTimeline coroutine, which loads the scene,
 * feeds the bar, keeps the minimum duration and closes the window; the closed event then ends the
 * transition. m_transitioning spans that whole path, while m_asyncOperation marks a load in
 * progress or held. A load with activation held pauses with the window up until
 * SetAllowSceneActivation completes it. One default instance is shared through g_default; others
 * destroy their object after a successful transition.
 */
#include "framework/scene/SceneTransitioner.h"

#include <algorithm>

#include "framework/scene/SceneTransitionerSetting.h"
#include "framework/ui/progress/Progressor.h"
#include "framework/ui/window/Window.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::SceneTransitionerSystem {

using platform::Log;

namespace {
// The shared default, set by Awake on an instance marked isDefault or by Default(), and cleared
// when that instance is destroyed.
platform::Ref<SceneTransitioner> g_default;
SceneTransitionerSetting* g_setting = nullptr;

// An exception from a serialized event is logged; the announcement goes on.
template <class E, class V>
void InvokeGuarded(E& event, const V& value) {
    try {
        event.Invoke(value);
    } catch (...) {
        platform::LogCurrentException();
    }
}
}  // namespace

// ------------------------------------------------------------------ setting

SceneTransitionerSetting* SceneTransitionerSetting::Instance() {
    // Looked up until found: a setting added to the engine data later is still seen.
    if (!g_setting)
        if (platform::Engine* engine = platform::Engine::Current()) {
            auto all = engine->resources().LoadAll<SceneTransitionerSetting>("Morvane");
            // When several settings are found, the first one is used.
            if (!all.empty()) g_setting = all.front();
        }
    return g_setting;
}

void SceneTransitionerSetting::ResetForTests() {
    g_setting = nullptr;
}

// ------------------------------------------------------------------ lifecycle

void SceneTransitioner::Fields(platform::FieldVisitor& v) {
    v("isDefault", isDefault);
    v("window", window);
    v("progressor", progressor);
    v("mainBackground", mainBackground);
    v("textHint", textHint);
    v("minDuration", minDuration);
    v("listDeactiveWhenWaitSceneActivation", listDeactiveWhenWaitSceneActivation);
    v("instanceEvent", instanceEvent);
}

void SceneTransitioner::Awake() {
    if (isDefault) {
        // A second default destroys its whole object and returns before InitIfNot, so it adds no
        // window listeners and leaves the first default in place.
        if (g_default && g_default.Lock() != this) {
            Log::Info("<color=red>Chỉ được có 1 SceneTransitioner Default tồn tại ---> Xóa</color>", this);
            platform::Engine::Require().Destroy(gameObject());
            return;
        }
        g_default = this;
    }
    // The object has to outlive the scene it came from, because its coroutine is still running
    // when the new scene replaces the old one.
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
    InitIfNot();
}

void SceneTransitioner::OnDestroy() {
    // The comparison matters for a rejected duplicate: its destruction must not clear the real
    // default.
    if (g_default.Lock() == this) g_default.Reset();
}

void SceneTransitioner::InitIfNot() {
    // Reached from Awake, LoadSceneAsync and Default(), whichever comes first. Without the flag
    // each listener would be added again and a single window event would act twice.
    if (m_inited) return;
    m_inited = true;
    if (auto* w = window.Lock()) {
        // The listeners hold a reference that is locked on each event, so an event arriving after
        // this component is destroyed does nothing.
        platform::Ref<SceneTransitioner> self(this);
        w->windowEvents.onOpen.AddListener([self](WindowSystem::WindowEventData) {
            SceneTransitioner* t = self.Lock();
            if (!t) return;
            t->m_progressUI = 0;
            if (auto* bar = t->progressor.Lock()) {
                bar->SetProgress(0);
                // The animated value is zeroed along with the target. LoadTimeline waits for it to
                // reach 1, so a value left over from the previous load could end that wait early.
                bar->SetAnimateProgress(0);
            }
            Event::onTransitionStart.Emit(t->m_sceneToLoad);
        });
        w->windowEvents.onOpened.AddListener([self](WindowSystem::WindowEventData) {
            if (auto* t = self.Lock()) t->OnViewOpened();
        });
        w->windowEvents.onClosed.AddListener([self](WindowSystem::WindowEventData) {
            if (auto* t = self.Lock()) t->OnViewClosed();
        });
    }
    // The picture and duration configured in the engine data are remembered here, before any
    // caller changes them, so that SetParameterToDefault can restore them.
    if (auto* bg = mainBackground.Lock()) m_defaultMainBackground = bg->sprite();
    m_defaultMinDuration = minDuration;
}

// ------------------------------------------------------------------ requests

void SceneTransitioner::LoadSceneAsync(const std::string& sceneName) {
    LoadSceneAsync(sceneName, true);
}

void SceneTransitioner::LoadSceneAsync(const std::string& sceneName, bool allowSceneActivation) {
    // One transition runs at a time; a request made meanwhile is dropped, not queued.
    if (m_transitioning) {
        Log::Warning("Scene transition to '" + m_sceneToLoad + "' is running; the load of '" + sceneName +
                         "' is refused",
                     this);
        return;
    }
    InitIfNot();
    WindowSystem::Window* w = window.Lock();
    if (!w) {
        Log::Error("Scene transitioner without a loading window: '" + sceneName + "' is not loaded", this);
        return;
    }
    // The request is stored before the window opens, because the window's event listeners read
    // these fields.
    m_transitioning = true;
    m_sceneToLoad = sceneName;
    m_allowSceneActivation = allowSceneActivation;
    // A window that is already open is not opened again, so the step its opened event would
    // trigger is called directly.
    if (w->IsOpened()) {
        if (!allowSceneActivation) Log::Info("View Opened", this);
        OnViewOpened();
    } else {
        w->Open();
    }
    // Each accepted request resets the hint, background and minimum duration, so callers customize
    // them after LoadSceneAsync returns. LoadTimeline reads minDuration near its end, so a value
    // set then still counts.
    SetParameterToDefault();
}

void SceneTransitioner::SetParameterToDefault() {
    SetHint("");
    SetMainBackground(m_defaultMainBackground.Lock());
    minDuration = m_defaultMinDuration;
}

void SceneTransitioner::SetHint(const std::string& text) {
    if (auto* label = textHint.Lock()) label->set_text(text);
}

void SceneTransitioner::SetMainBackground(const platform::Sprite* picture) {
    if (auto* bg = mainBackground.Lock()) bg->set_sprite(picture);
}

void SceneTransitioner::SetProgressUI(float progress) {
    m_progressUI = progress;
    if (auto* bar = progressor.Lock()) bar->SetProgress(progress);
}

float SceneTransitioner::GetAnimateProgressUI() const {
    if (auto* bar = progressor.Lock()) return bar->AnimateProgress();
    // Without a bar the last value set stands in for the animated one. LoadTimeline sets it to 1
    // before waiting, so that wait ends at once.
    return m_progressUI;
}

void SceneTransitioner::SetActiveListDeactiveWaitSceneActivation(bool value) {
    for (auto& o : listDeactiveWhenWaitSceneActivation)
        if (auto* object = o.Lock()) object->SetActive(value);
}

WindowSystem::Window* SceneTransitioner::Window() const {
    return window.Lock();
}
UI::ProgressSystem::Progressor* SceneTransitioner::Progressor() const {
    return progressor.Lock();
}

// ------------------------------------------------------------------ the load

void SceneTransitioner::OnViewOpened() {
    // The window may be opened for other reasons, so a load starts only for a pending request, and
    // only when no operation exists yet.
    if (!m_sceneToLoad.empty() && m_transitioning && !m_asyncOperation)
        StartRoutine(LoadTimeline(m_sceneToLoad, m_allowSceneActivation));
}

// The name is taken by value: the coroutine outlives the call that started it and needs its own
// copy after each suspension.
platform::Routine SceneTransitioner::LoadTimeline(std::string sceneName, bool allowSceneActivation) {
    AnnounceLoadStart(sceneName);
    // The clock starts after the load-start listeners have run, so their time does not count
    // toward minDuration.
    const float start = platform::Time::realtimeSinceStartup();
    m_progressUI = 0;
    SetActiveListDeactiveWaitSceneActivation(true);

    std::shared_ptr<platform::SceneLoadOperation> op = platform::Engine::Require().LoadSceneAsync(sceneName);
    m_asyncOperation = op;
    // Activation is held while the scene loads, so the new scene does not appear before the code
    // below releases it.
    op->allowSceneActivation = false;
    while (op->progress() < 0.9f) {
        SetProgressUI(op->progress());
        // Sent on each pass, even when the value has not changed since the last frame.
        AnnounceProgress(op->progress());
        co_yield platform::WaitForFrameEnd{};
    }
    // A failed operation also counts as done, so success is checked separately. Returning here
    // keeps the load-done event from being sent for a scene that never arrived.
    if (op->isDone() && !op->succeeded()) {
        FailLoad(sceneName);
        co_return;
    }
    SetProgressUI(0.9f);
    AnnounceProgress(0.9f);
    // Activation is released before the bar wait, so the scene can activate while the bar is still
    // filling.
    op->allowSceneActivation = allowSceneActivation;
    SetProgressUI(1);
    // Progress 1 is announced before the operation is known to be done; completion is reported
    // separately by AnnounceLoadDone.
    AnnounceProgress(1);

    // The bar animates on its own clock: its wait is bounded in real time so that
    // a bar that does not move (stopped time, no animation) cannot hold the load.
    const float barStart = platform::Time::realtimeSinceStartup();
    while (GetAnimateProgressUI() < 1 &&
           platform::Time::realtimeSinceStartup() - barStart < kBarWaitLimitSeconds)
        co_yield nullptr;
    // With activation held, the operation is not waited for here, since it is
    // SetAllowSceneActivation that lets it finish.
    if (allowSceneActivation) {
        while (!op->isDone()) co_yield nullptr;
        if (!op->succeeded()) {
            FailLoad(sceneName);
            co_return;
        }
    }
    // These ten frames pass before the remaining time is computed, so they count toward
    // minDuration.
    for (int i = 0; i < 10; ++i) co_yield platform::WaitForFrameEnd{};
    // With minDuration 2 and 1.5 s elapsed, 0.5 s is still waited; with 2.3 s elapsed the result
    // is -0.3 and the wait is skipped.
    const float remaining = minDuration - (platform::Time::realtimeSinceStartup() - start);
    if (remaining > 0) co_yield platform::WaitForRealSeconds{remaining};

    // In held mode this is announced while activation is still pending.
    AnnounceLoadDone(sceneName);
    if (allowSceneActivation) {
        // Cleared before the window closes, because OnViewOpened refuses to start a load while an
        // operation is stored.
        m_asyncOperation.reset();
        if (auto* w = window.Lock()) w->Close();
    } else {
        // Activation stays held until SetAllowSceneActivation; the window stays up.
        SetActiveListDeactiveWaitSceneActivation(false);
    }
}

void SceneTransitioner::SetAllowSceneActivation() {
    // Does nothing when no operation is stored, for example before a load or after a completed
    // one.
    if (!m_asyncOperation) return;
    m_asyncOperation->allowSceneActivation = true;
    StartRoutine(ActivateHeldTimeline());
}

platform::Routine SceneTransitioner::ActivateHeldTimeline() {
    // Moving the operation out empties the member, so a further SetAllowSceneActivation call
    // returns at its check, while the local pointer keeps the operation alive through the waits.
    // Load-done was already announced by LoadTimeline and is not repeated.
    std::shared_ptr<platform::SceneLoadOperation> op = std::move(m_asyncOperation);
    while (!op->isDone()) co_yield nullptr;
    for (int i = 0; i < 10; ++i) co_yield platform::WaitForFrameEnd{};
    if (auto* w = window.Lock()) w->Close();
}

void SceneTransitioner::FailLoad(const std::string& scene) {
    Log::Error("Scene '" + scene + "' could not be loaded: the transition ends without it", this);
    m_asyncOperation.reset();
    WindowSystem::Window* w = window.Lock();
    // With no window, or one already closing or closed, there is no close to request, so the
    // transition is ended here.
    if (!w || w->IsClosing() || w->IsClosed()) {
        m_transitioning = false;
        return;
    }
    // Set before Close so that OnViewClosed sees the failure, skips the end event and keeps the
    // object.
    m_loadFailed = true;
    w->Close();
}

void SceneTransitioner::OnViewClosed() {
    if (m_loadFailed) {
        // The scene never came: nothing ends, and the transitioner stays for another try.
        m_loadFailed = false;
        m_transitioning = false;
        return;
    }
    // The name is copied and the flag cleared before the announcement, so a listener may request
    // another load, which overwrites m_sceneToLoad, without changing the name the remaining
    // listeners receive.
    const std::string scene = m_sceneToLoad;
    m_transitioning = false;
    AnnounceTransitionEnd(scene);
    // An instance that is not the default serves one successful transition and is then removed.
    if (g_default.Lock() != this) platform::Engine::Require().Destroy(gameObject());
}

// ------------------------------------------------------------------ announcements

void SceneTransitioner::AnnounceLoadStart(const std::string& scene) {
    // Listeners are called in a fixed order, kept by the other announcements too: this instance's
    // serialized event, its one-time event, the global event, then the global one-time event.
    InvokeGuarded(instanceEvent.m_onLoadStart, scene);
    instanceEventOnce.onLoadStart.InvokeOnce(scene);
    Event::onLoadStart.Invoke(scene);
    EventOnce::onLoadStart.InvokeOnce(scene);
}

void SceneTransitioner::AnnounceLoadDone(const std::string& scene) {
    InvokeGuarded(instanceEvent.m_onLoadDone, scene);
    instanceEventOnce.onLoadDone.InvokeOnce(scene);
    Event::onLoadDone.Invoke(scene);
    EventOnce::onLoadDone.InvokeOnce(scene);
}

void SceneTransitioner::AnnounceTransitionEnd(const std::string& scene) {
    InvokeGuarded(instanceEvent.m_onTransitionEnd, scene);
    instanceEventOnce.onTransitionEnd.InvokeOnce(scene);
    Event::onTransitionEnd.Invoke(scene);
    EventOnce::onTransitionEnd.InvokeOnce(scene);
}

void SceneTransitioner::AnnounceProgress(float progress) {
    InvokeGuarded(instanceEvent.m_onProgressChanged, progress);
    instanceEventOnce.onProgressChanged.InvokeOnce(progress);
    Event::onProgressChanged.Invoke(progress);
    EventOnce::onProgressChanged.InvokeOnce(progress);
}

// ------------------------------------------------------------------ the default

SceneTransitioner* SceneTransitioner::Default() {
    // An existing default is returned as it is; otherwise one is built from a template on first
    // use.
    if (SceneTransitioner* d = g_default.Lock()) return d;
    platform::Engine& engine = platform::Engine::Require();
    const platform::SceneObject* prototype = nullptr;
    SceneTransitionerSetting* setting = SceneTransitionerSetting::Instance();
    // A template named in the setting wins; the bundled sample is loaded only when there is no
    // setting or its template is unset.
    if (setting && setting->m_default) {
        prototype = setting->m_default.Lock();
    } else {
        Log::Info(
            "<color=red>You are using Scene Transitioner Sample. Create a default in the menu Morvane/Scene "
            "Transitioner/Setting</color>");
        if (auto* sample = engine.resources().Load<SceneTransitioner>("Morvane/SceneTransitionerSample"))
            prototype = sample->gameObject();
    }
    if (!prototype) {
        Log::Error(
            "No scene transitioner template: neither a setting nor \"Morvane/SceneTransitionerSample\"");
        return nullptr;
    }
    platform::SceneObject* copy = engine.Instantiate(prototype);
    SceneTransitioner* t = copy ? copy->GetComponent<SceneTransitioner>() : nullptr;
    if (!t) return nullptr;
    // Assigned here so the copy becomes the default even when its isDefault is off, which also
    // keeps OnViewClosed from destroying it.
    g_default = t;
    // Covers a copy whose Awake has not run yet; if it has, the call returns at once.
    t->InitIfNot();
    return t;
}

bool SceneTransitioner::HasDefault() {
    // Only checks, whereas Default() would create an instance when none exists.
    return static_cast<bool>(g_default);
}

void SceneTransitioner::ResetForTests() {
    // Clears the state that is shared between instances: the default, the cached setting and the
    // global events. It drops the reference to the default without destroying its object.
    g_default.Reset();
    SceneTransitionerSetting::ResetForTests();
    SceneTransitionerEvents::ResetForTests();
}

void RegisterSceneTransitionerTypes(platform::ComponentRegistry& registry) {
    // A second registration in the same registry stops here.
    if (!registry.MarkModuleRegistered("scene-transitioner")) return;
    registry.Register<SceneTransitioner>("SceneTransitioner");
    registry.Register<SceneTransitionerSetting>("SceneTransitionerSetting");
    registry.Method<SceneTransitioner>("LoadSceneAsync", &SceneTransitioner::LoadSceneAsync);
}

}  // namespace Morvane::SceneTransitionerSystem
