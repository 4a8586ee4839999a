/*
 * Owns the scene objects and drives them frame by frame. Objects enter through Adopt and GoLive,
 * which put their behaviours into one list per callback; UpdateActiveState and the enable
 * functions then fire the lifecycle callbacks and keep the run flags that those lists mirror.
 * RunFrame advances the clock and calls the stages in a set order. Destruction takes two steps:
 * objects and components are first marked destroyed while their memory stays valid, and
 * CompactDestroyed later drops the raw pointers to them before freeing them.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/VirtualDate.h"

namespace platform {

namespace {
Engine* g_current = nullptr;

// Logs the exception in flight, thrown by a callback of `b`.
void ReportException(Behaviour* b) {
    LogCurrentException(b, "unknown exception in a callback");
}

// Runs one lifecycle callback; an exception is logged and does not stop the frame.
template <class F>
void Guarded(Behaviour* b, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(b);
    }
}

// Visits an object and its descendants, parents first.
template <class F>
void ForEachInTree(SceneObject* root, F&& f) {
    f(root);
    // A copy, so the walk goes on undisturbed when f or a deeper visit changes the child list.
    std::vector<Transform*> children = root->transform()->children();
    for (Transform* c : children) ForEachInTree(c->gameObject(), f);
}
}  // namespace

Engine::Engine(EngineOptions options)
    : m_options(std::move(options)), m_mainThread(std::this_thread::get_id()), m_routines(m_time) {
    // Checked before g_current is touched, so a refused second engine leaves the first one
    // current.
    if (g_current) throw std::logic_error("only one Engine may exist at a time");
    g_current = this;
    m_registry = std::make_unique<ComponentRegistry>();
    m_registry->Register<Transform>("Transform");
    m_resources = std::make_unique<Resources>(m_options.assetsFolder, *m_registry);
    m_clockStart = m_lastFrame = std::chrono::steady_clock::now();
    Random::InitState(m_options.seed);
    m_time.displayRefreshRate = Screen::refreshRate();
    // Objects given this handle by KeepAcrossSceneLoads belong to a scene of their own, apart from
    // the active one.
    m_dontDestroyScene = m_nextSceneHandle++;
    m_scenes.push_back({m_dontDestroyScene, "KeepAcrossSceneLoads", true});
    // Until a scene is loaded, objects live in an empty untitled scene.
    int untitled = m_nextSceneHandle++;
    m_scenes.push_back({untitled, "Untitled", true});
    m_activeScene = untitled;
}

Engine::~Engine() {
    // Everything is destroyed with its callbacks, kept objects included.
    std::vector<SceneObject*> roots;
    // The roots are collected first because destroy callbacks may create objects, and growing
    // m_objects would break a loop over it.
    for (auto& o : m_objects)
        if (!o->parentObject() && !o->IsDestroyed()) roots.push_back(o.get());
    for (SceneObject* r : roots) DestroyObjectNow(r);
    CarryOutDestroys();
    m_routines.Clear();
    // The objects go before the resources and modules, modules are released from the last to the
    // first, and g_current is cleared at the end so that destructors can still reach the engine.
    m_objects.clear();
    m_resources.reset();
    while (!m_modules.empty()) m_modules.pop_back();
    g_current = nullptr;
}

void detail::ReportCallbackException(Behaviour* b) {
    ReportException(b);
}

Engine* Engine::Current() {
    return g_current;
}

Engine& Engine::Require() {
    if (!g_current) throw std::logic_error("no Engine exists");
    return *g_current;
}

// ---------------------------------------------------------------- frames

void Engine::StepTime(float unscaled) {
    // A negative step means "take it from the clock": the configured constant in virtual mode,
    // otherwise the time since the last measured frame.
    if (unscaled < 0) {
        if (m_options.clock == ClockMode::Virtual) {
            unscaled = m_options.virtualFrameSeconds;
        } else {
            auto now = std::chrono::steady_clock::now();
            unscaled = std::chrono::duration<float>(now - m_lastFrame).count();
            m_lastFrame = now;
        }
    }
    m_time.unscaledDeltaTime = unscaled;
    // Scaled first, then capped: a step of 0.08 at timeScale 2 gives 0.16, which a maxDeltaTime of
    // 0.1 cuts to 0.1. The unscaled totals still grow by the full 0.08.
    m_time.deltaTime = std::min(unscaled * m_time.timeScale, m_time.maxDeltaTime);
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += unscaled;
    m_time.realtimeSinceStartup += unscaled;
    ++m_time.frameCount;
    if (m_options.clock == ClockMode::Virtual) VirtualDate::OnTimeStep(m_time.unscaledTime);
}

void Engine::RunFrame(float unscaledSeconds) {
    // Frames do not nest: a callback that ran another frame could have objects freed under the
    // loops still in progress.
    if (m_inFrame) throw std::logic_error("RunFrame called from inside a frame");
    RunHooksBeforeFirstScene();
    m_inFrame = true;
    StepTime(unscaledSeconds);
    RunFixedSteps();
    m_input.Refresh(m_time.frameCount);
    // Start runs just before the updates, so a behaviour enabled earlier gets Start and its first
    // Update in one frame. The fixed steps are already over by then, so its first FixedUpdate
    // comes in a later frame.
    RunStarts();
    RunUpdates();
    m_routines.RunFrame();
    RunLateUpdates();
    AdvanceSceneLoads();
    // Destroys are carried out once before the end-of-frame routines, which thus no longer meet
    // the objects destroyed in this frame, and once after them for what those routines queued.
    CarryOutDestroys();
    m_routines.RunEndOfFrame();
    CarryOutDestroys();
    m_inFrame = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::AdvanceSeconds(float seconds) {
    // The small slack keeps a rounded sum that lands just under the target from costing one more
    // frame: 1 second in frames of 0.25 takes 4 frames, not 5.
    const double end = m_time.unscaledTime + seconds - 1e-6;
    while (m_time.unscaledTime < end) RunFrame(m_options.virtualFrameSeconds);
}

void Engine::RunFixedSteps() {
    // Time left over is carried to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01.
    m_time.fixedAccumulator += m_time.deltaTime;
    const float step = m_time.fixedDeltaTime;
    // A step of zero or less would never drain the accumulator, and the loop below would not end.
    if (step <= 0) return;
    // During the steps deltaTime reads as the fixed step; the frame's own value is put back for
    // the updates that follow.
    const float saved = m_time.deltaTime;
    // The tolerance lets a step run when rounding left the accumulator a hair short. That can push
    // it slightly below zero, hence the clamp after the loop.
    while (m_time.fixedAccumulator >= step - 1e-7f) {
        m_time.fixedAccumulator -= step;
        m_time.fixedTime += step;
        m_time.inFixedStep = true;
        m_time.deltaTime = step;
        m_fixedList.Run();
        for (FrameSystem* s : m_fixedSystems) s->Tick();
        m_routines.RunFixedStep();
        m_time.inFixedStep = false;
    }
    if (m_time.fixedAccumulator < 0) m_time.fixedAccumulator = 0;
    m_time.deltaTime = saved;
}

void Engine::RunStarts() {
    if (m_startQueue.empty()) return;
    std::vector<Behaviour*> queue;
    // Behaviours enabled by a Start callback go into the emptied queue and get their own Start in
    // the next frame.
    queue.swap(m_startQueue);
    for (Behaviour* b : queue) {
        if (b->IsDestroyed()) continue;
        // Cleared even when Start is not called now: a behaviour disabled while it waited can then
        // be queued again by its next enabling.
        b->m_startPending = false;
        if (b->isActiveAndEnabled() && !b->started()) {
            // Set before the call, so Start is not repeated if it throws, and disabling and
            // enabling from inside it does not queue it again.
            SetRunFlags(b, b->m_runFlags | Behaviour::kStarted);
            Guarded(b, [b] { b->Start(); });
        }
    }
}

void Engine::RunUpdates() {
    m_updateList.Run();
}

void Engine::RunLateUpdates() {
    // These systems tick after the routines and before LateUpdate. The index loop allows a Tick to
    // add a system, which is then ticked in the same frame.
    for (std::size_t i = 0; i < m_frameSystems.size(); ++i) m_frameSystems[i]->Tick();
    m_lateList.Run();
}

void Engine::AddFrameSystem(FrameSystem* system) {
    m_frameSystems.push_back(system);
}
void Engine::RemoveFrameSystem(FrameSystem* system) {
    std::erase(m_frameSystems, system);
}
void Engine::AddFixedSystem(FrameSystem* system) {
    m_fixedSystems.push_back(system);
}
void Engine::RemoveFixedSystem(FrameSystem* system) {
    std::erase(m_fixedSystems, system);
}

// ---------------------------------------------------------------- hooks

void Engine::AddBeforeFirstSceneHook(std::function<void()> hook) {
    m_beforeFirstScene.push_back(std::move(hook));
}
void Engine::AddAfterFirstSceneHook(std::function<void()> hook) {
    if (m_firstSceneDone) {
        Log::Warning("a load-time hook was added after the first scene loaded; it will not run");
        return;
    }
    m_afterFirstScene.push_back(std::move(hook));
}

void Engine::RunHooksBeforeFirstScene() {
    if (m_beforeHooksDone) return;
    // Set before the hooks run, and the hooks are moved out of the member, so a hook may lead back
    // here or add another hook without disturbing this loop.
    m_beforeHooksDone = true;
    auto hooks = std::move(m_beforeFirstScene);
    for (auto& h : hooks) h();
}

// ---------------------------------------------------------------- objects

void Engine::Adopt(std::unique_ptr<SceneObject> object) {
    // Takes ownership only; the object is not live, and its behaviours are not tracked, until
    // GoLive.
    m_objects.push_back(std::move(object));
}

SceneObject* Engine::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    Adopt(std::move(object));
    GoLive({raw}, m_activeScene);
    return raw;
}

void Engine::GoLive(const std::vector<SceneObject*>& roots, int sceneHandle) {
    // First pass, without callbacks: each tree is marked live, placed in its scene and tracked
    // before the second loop wakes anything. An Awake that reaches another object of the same
    // batch therefore finds it fully set up.
    for (SceneObject* root : roots)
        ForEachInTree(root, [&](SceneObject* o) {
            o->m_live = true;
            o->m_isTemplate = false;
            o->m_sceneHandle = sceneHandle;
            for (auto& c : o->m_components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) Track(b);
        });
    for (SceneObject* root : roots) UpdateActiveState(root);
}

void Engine::Track(Behaviour* b) {
    // This list takes behaviours whatever they override, since pause and quit go to them too; the
    // three below take only those that override the callback in question.
    m_behaviours.push_back(b);
    if (b->callbacks() & Behaviour::kUpdate) m_updateList.Add(b);
    if (b->callbacks() & Behaviour::kFixedUpdate) m_fixedList.Add(b);
    if (b->callbacks() & Behaviour::kLateUpdate) m_lateList.Add(b);
}

void Engine::OnComponentAdded(Component* component) {
    auto* b = dynamic_cast<Behaviour*>(component);
    if (!b) return;
    Track(b);
    SceneObject* owner = b->gameObject();
    // On an inactive object nothing fires yet; UpdateActiveState wakes the behaviour when the
    // object is activated.
    if (owner->m_activeCache) {
        AwakeBehaviour(b);
        // Checked again because Awake may have disabled the behaviour, deactivated its object or
        // destroyed it.
        if (b->m_enabled && owner->m_activeCache && !b->IsDestroyed()) EnableBehaviour(b);
    }
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
    SceneObject* owner = b->gameObject();
    // On an inactive object the enabled flag is only remembered; UpdateActiveState reads it on
    // activation.
    if (!owner->m_activeCache || b->IsDestroyed()) return;
    if (b->m_enabled)
        EnableBehaviour(b);
    else
        DisableBehaviour(b);
}

void Engine::OnActiveChanged(SceneObject* object) {
    UpdateActiveState(object);
}

void Engine::SetRunFlags(Behaviour* b, int flags) {
    const bool ran = b->Runs();
    b->m_runFlags = static_cast<std::uint8_t>(flags);
    // The lists copy Runs(), not the flags, so they are told only when it flips. A first enabling
    // takes the flags from 0 to 1 and changes nothing for them; Start takes them to 3, and the
    // behaviour begins to receive its per-frame callbacks.
    if (b->Runs() == ran) return;
    if (b->callbacks() & Behaviour::kUpdate) m_updateList.NoteRuns(b);
    if (b->callbacks() & Behaviour::kFixedUpdate) m_fixedList.NoteRuns(b);
    if (b->callbacks() & Behaviour::kLateUpdate) m_lateList.NoteRuns(b);
}

void Engine::AwakeBehaviour(Behaviour* b) {
    // A component added by a callback during activation is reached twice, by OnComponentAdded and
    // by the loop of UpdateActiveState. This check and the one in EnableBehaviour make the second
    // visit do nothing.
    if (b->m_awakened) return;
    b->m_awakened = true;
    Guarded(b, [b] { b->Awake(); });
}

void Engine::EnableBehaviour(Behaviour* b) {
    if (b->isActiveAndEnabled()) return;
    // Set before OnEnable, so that a behaviour which disables itself there gets its matching
    // OnDisable. The state is then read again below before Start is queued.
    SetRunFlags(b, b->m_runFlags | Behaviour::kEnableCalled);
    Guarded(b, [b] { b->OnEnable(); });
    if (!b->started() && !b->m_startPending && b->isActiveAndEnabled()) {
        // Keeps one queue entry per behaviour, even when it is enabled, disabled and enabled again
        // before its Start.
        b->m_startPending = true;
        m_startQueue.push_back(b);
    }
}

void Engine::DisableBehaviour(Behaviour* b) {
    if (!b->isActiveAndEnabled()) return;
    // Only the enable bit is cleared, so 3 becomes 2: Start is remembered and does not run again
    // on the next enabling. Clearing it before the call also stops a nested disable from repeating
    // OnDisable.
    SetRunFlags(b, b->m_runFlags & ~Behaviour::kEnableCalled);
    Guarded(b, [b] { b->OnDisable(); });
}

void Engine::UpdateActiveState(SceneObject* object) {
    if (object->IsDestroyed()) return;
    // An object under destruction counts as inactive, so a callback cannot bring it back to life.
    const bool now = object->activeInTree() && !object->m_destroying;
    if (now != object->m_activeCache) {
        // Stored before any callback, so a nested call compares against the new state, and the
        // loop can tell when a callback has reversed it.
        object->m_activeCache = now;
        // Index loop: a callback may add components to this object.
        for (std::size_t i = 0; i < object->m_components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object->m_components[i].get());
            if (!b || b->IsDestroyed()) continue;
            if (now) {
                if (!object->m_activeCache) break;  // a callback deactivated it again
                AwakeBehaviour(b);
                if (b->m_enabled && object->m_activeCache && !b->IsDestroyed()) EnableBehaviour(b);
            } else {
                DisableBehaviour(b);
                // Deactivation ends the routines as well; DisableBehaviour by itself does not
                // touch them.
                m_routines.StopAll(b);
            }
        }
    }
    // A snapshot of the children (a callback may reparent them), on the stack
    // for the usual few so that re-activating a pooled object allocates nothing.
    const std::vector<Transform*>& live = object->transform()->children();
    if (live.empty()) return;
    constexpr std::size_t kInline = 16;
    // Up to 16 children fit in the stack array; a 17th sends the copy to the heap.
    if (live.size() <= kInline) {
        Transform* children[kInline];
        const std::size_t n = live.size();
        std::copy(live.begin(), live.end(), children);
        for (std::size_t i = 0; i < n; ++i)
            if (children[i]->gameObject()) UpdateActiveState(children[i]->gameObject());
        return;
    }
    std::vector<Transform*> children = live;
    for (Transform* c : children)
        if (c->gameObject()) UpdateActiveState(c->gameObject());
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    if (delaySeconds > 0) {
        // Kept as a reference that can outlive its target, which may be destroyed by other means
        // before the delay ends. The delay counts scaled time: 2 seconds at timeScale 0.5 last 4
        // unscaled ones. The kind checks below are made when it falls due.
        m_delayedDestroys.push_back({RefBase(object), m_time.time + delaySeconds});
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (so->m_isTemplate || !so->m_live) {
            Log::Error("Destroying assets is not permitted to avoid data loss.");
            return;
        }
        // A second request for a waiting object adds nothing. The flag also hides the object from
        // Find while it is still alive.
        if (so->m_destroyPending) return;
        so->m_destroyPending = true;
        m_destroyQueue.push_back(so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Can't destroy Transform component of '" + c->name() +
                       "'. If you want to destroy the game object, please call Destroy on the game object "
                       "instead.");
            return;
        }
        if (!c->gameObject() || c->gameObject()->m_isTemplate) {
            Log::Error("Destroying assets is not permitted to avoid data loss.");
            return;
        }
        // Components have no pending flag: one queued twice is destroyed by the first entry, and
        // the second does nothing.
        m_componentDestroyQueue.push_back(c);
    } else {
        Log::Error("Destroying assets is not permitted to avoid data loss.");
    }
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (so->m_isTemplate || !so->m_live) return;
        DestroyObjectNow(so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) return;
        DestroyComponentNow(c);
    }
    // Inside a frame the memory must stay, since the running loops may still hold pointers to it;
    // CarryOutDestroys frees it later in the frame.
    if (!m_inFrame) CompactDestroyed();
}

void Engine::DestroyObjectNow(SceneObject* root) {
    if (root->IsDestroyed()) return;
    // Disable callbacks for the whole tree first, then destroy callbacks.
    std::vector<SceneObject*> tree;
    // The tree is listed before any callback runs, so the passes below work on the same objects
    // even if a callback reparents some of them.
    ForEachInTree(root, [&](SceneObject* o) {
        if (!o->IsDestroyed()) tree.push_back(o);
    });
    for (SceneObject* o : tree) {
        // Set before OnDisable runs, so that UpdateActiveState will not reactivate the object from
        // a callback.
        o->m_destroying = true;
        if (o->m_activeCache) {
            o->m_activeCache = false;
            for (std::size_t i = 0; i < o->m_components.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(o->m_components[i].get())) DisableBehaviour(b);
        }
        for (auto& c : o->m_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) m_routines.StopAll(b);
    }
    // Behaviours that never woke get no OnDestroy. Nothing in the tree is marked by this call
    // until this pass is over, so an OnDestroy can still use the other objects of its tree.
    for (SceneObject* o : tree)
        for (std::size_t i = 0; i < o->m_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->m_components[i].get());
                b && b->m_awakened && !b->IsDestroyed())
                Guarded(b, [b] { b->OnDestroy(); });
    for (SceneObject* o : tree) {
        for (auto& c : o->m_components) c->MarkDestroyed();
        o->MarkDestroyed();
    }
    // Only the root needs detaching, from a parent that may live on; the links inside the tree go
    // away with it.
    root->transform()->DetachFromParent();
    m_hasDestroyed = true;
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed()) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DisableBehaviour(b);
        m_routines.StopAll(b);
        if (b->m_awakened) Guarded(b, [b] { b->OnDestroy(); });
    }
    // The owner keeps the dead component in its list until CompactDestroyed removes it.
    c->MarkDestroyed();
    m_hasDestroyed = true;
}

void Engine::CarryOutDestroys() {
    for (std::size_t i = 0; i < m_delayedDestroys.size();) {
        if (m_delayedDestroys[i].at <= m_time.time) {
            Object* o = m_delayedDestroys[i].target.LockObject();
            // The next entry moves into this place, so the index stays where it is. Destroy
            // without a delay only queues the object, for the loop below.
            m_delayedDestroys.erase(m_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            if (o) Destroy(o);
        } else {
            ++i;
        }
    }
    // Destroy callbacks may destroy more: drain until nothing is queued.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        // The batch is moved out so that callbacks queue into an empty vector while it is being
        // walked. When a parent and its child are both queued, destroying the parent takes the
        // child along, and the child's own entry then does nothing.
        auto objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (const Ref<SceneObject>& o : objects)
            if (SceneObject* live = o.Lock()) DestroyObjectNow(live);
        auto components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (const Ref<Component>& c : components)
            if (Component* live = c.Lock()) DestroyComponentNow(live);
    }
    CompactDestroyed();
}

void Engine::CompactDestroyed() {
    // Frames in which nothing was destroyed skip the sweep over all lists.
    if (!m_hasDestroyed) return;
    m_hasDestroyed = false;
    auto gone = [](Behaviour* b) { return b->IsDestroyed(); };
    // The lists of raw pointers are swept first, because their tests read the behaviours; the
    // owning vectors, which free the memory, come last.
    std::erase_if(m_behaviours, gone);
    m_updateList.RemoveDestroyed();
    m_fixedList.RemoveDestroyed();
    m_lateList.RemoveDestroyed();
    std::erase_if(m_startQueue, [](Behaviour* b) { return b->IsDestroyed(); });
    // Destroyed components leave their objects; destroyed objects leave the engine.
    for (auto& o : m_objects)
        if (!o->IsDestroyed())
            std::erase_if(o->m_components,
                          [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
    // Destroyed objects take their components with them, which is why the loop above passes them
    // over.
    std::erase_if(m_objects, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
}

void Engine::KeepAcrossSceneLoads(Object* object) {
    SceneObject* so = dynamic_cast<SceneObject*>(object);
    if (!so)
        if (auto* c = dynamic_cast<Component*>(object)) so = c->gameObject();
    if (!so || !so->m_live) return;
    if (so->parentObject()) {
        Log::Warning("KeepAcrossSceneLoads only works for root objects or components on root objects.", so);
        return;
    }
    // The whole tree changes its handle, as each object stores its own and does not ask its
    // parent.
    ForEachInTree(so, [this](SceneObject* o) { o->m_sceneHandle = m_dontDestroyScene; });
}

bool Engine::MoveGameObjectToScene(SceneObject* object, const Scene& scene) {
    if (!object || !object->m_live || object->IsDestroyed() || !IsSceneLoaded(scene.handle)) {
        Log::Error("MoveGameObjectToScene needs a live object and a loaded scene");
        return false;
    }
    if (object->parentObject()) {
        Log::Error("MoveGameObjectToScene only works for root objects.", object);
        return false;
    }
    const int handle = scene.handle;
    ForEachInTree(object, [handle](SceneObject* o) { o->m_sceneHandle = handle; });
    return true;
}

SceneObject* Engine::Find(std::string_view name) const {
    // The first match in adoption order wins. Inactive objects and those waiting to be destroyed
    // are not found.
    for (auto& o : m_objects)
        if (!o->m_destroyPending && !o->IsDestroyed() && o->name() == name && o->activeInTree())
            return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::GetRootObjects(const Scene& scene) const {
    std::vector<SceneObject*> out;
    // Unlike Find, this includes inactive roots and those still waiting to be destroyed.
    for (auto& o : m_objects)
        if (!o->IsDestroyed() && !o->parentObject() && o->m_sceneHandle == scene.handle)
            out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- application

void Engine::SendApplicationPause(bool paused) {
    // A copy, because a callback may create behaviours and grow m_behaviours; the new ones do not
    // get this call.
    std::vector<Behaviour*> all = m_behaviours;
    // Being awake is enough: disabled behaviours and those on inactive objects are told too.
    for (Behaviour* b : all)
        if (b->m_awakened && !b->IsDestroyed()) Guarded(b, [b, paused] { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    if (m_quitSent) return;
    // Set before the callbacks, so one that asks to quit again does not start a second round.
    m_quitSent = true;
    std::vector<Behaviour*> all = m_behaviours;
    for (Behaviour* b : all)
        if (b->m_awakened && !b->IsDestroyed()) Guarded(b, [b] { b->OnApplicationQuit(); });
}

}  // namespace platform
