#include "platform/core/Engine.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace platform {

using json = nlohmann::json;

namespace {
Engine* g_current = nullptr;

// Runs one lifecycle callback; an exception is logged and does not stop the frame.
template <class F>
void Guarded(Behaviour* b, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), b);
    } catch (...) {
        Log::Exception("unknown exception in a callback", b);
    }
}

// Visits an object and its descendants, parents first.
template <class F>
void ForEachInTree(SceneObject* root, F&& f) {
    f(root);
    std::vector<Transform*> children = root->transform()->children();
    for (Transform* c : children) ForEachInTree(c->gameObject(), f);
}
}  // namespace

struct Engine::PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;  // null for a deferred immediate load
    int stage = 0;
    std::optional<BuiltObjects> built;
};

Engine::Engine(EngineOptions options)
    : m_options(std::move(options)), m_mainThread(std::this_thread::get_id()), m_routines(m_time) {
    if (g_current) throw std::logic_error("only one Engine may exist at a time");
    g_current = this;
    m_registry = std::make_unique<ComponentRegistry>();
    m_registry->Register<Transform>("Transform");
    m_resources = std::make_unique<Resources>(m_options.assetsFolder, *m_registry);
    m_clockStart = m_lastFrame = std::chrono::steady_clock::now();
    Random::InitState(m_options.seed);
    m_time.displayRefreshRate = Screen::refreshRate();
    m_dontDestroyScene = m_nextSceneHandle++;
    m_scenes.push_back({m_dontDestroyScene, "DontDestroyOnLoad", true});
    // Until a scene is loaded, objects live in an empty untitled scene.
    int untitled = m_nextSceneHandle++;
    m_scenes.push_back({untitled, "Untitled", true});
    m_activeScene = untitled;
}

Engine::~Engine() {
    // Everything is destroyed with its callbacks, kept objects included.
    std::vector<SceneObject*> roots;
    for (auto& o : m_objects)
        if (!o->parentObject() && !o->IsDestroyed()) roots.push_back(o.get());
    for (SceneObject* r : roots) DestroyObjectNow(r);
    CarryOutDestroys();
    m_routines.Clear();
    m_objects.clear();
    m_resources.reset();
    while (!m_modules.empty()) m_modules.pop_back();
    g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Require() {
    if (!g_current) throw std::logic_error("no Engine exists");
    return *g_current;
}

// ---------------------------------------------------------------- frames

void Engine::StepTime(float unscaled) {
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
    m_time.deltaTime = std::min(unscaled * m_time.timeScale, m_time.maximumDeltaTime);
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += unscaled;
    m_time.realtimeSinceStartup += unscaled;
    ++m_time.frameCount;
}

void Engine::RunFrame(float unscaledSeconds) {
    if (m_inFrame) throw std::logic_error("RunFrame called from inside a frame");
    RunHooksBeforeFirstScene();
    m_inFrame = true;
    StepTime(unscaledSeconds);
    RunFixedSteps();
    m_input.Refresh(m_time.frameCount);
    RunStarts();
    RunUpdates();
    m_routines.RunFrame();
    RunLateUpdates();
    AdvanceSceneLoads();
    CarryOutDestroys();
    m_routines.RunEndOfFrame();
    CarryOutDestroys();
    m_inFrame = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::AdvanceSeconds(float seconds) {
    const double end = m_time.unscaledTime + seconds - 1e-6;
    while (m_time.unscaledTime < end) RunFrame(m_options.virtualFrameSeconds);
}

// The behaviours live apart on the heap: fetch a few ahead of the one called.
constexpr std::size_t kPrefetchAhead = 16;

// Calls `callback` on every running behaviour of `list`, in list order. Those
// added during the pass wait for the next one.
template <class F>
static void RunPass(const std::vector<Behaviour*>& list, F&& callback) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) __builtin_prefetch(list[i + kPrefetchAhead]);
        Behaviour* b = list[i];
        if (b->Runs()) Guarded(b, [&] { callback(b); });
    }
}

void Engine::RunFixedSteps() {
    m_time.fixedAccumulator += m_time.deltaTime;
    const float step = m_time.fixedDeltaTime;
    if (step <= 0) return;
    const float saved = m_time.deltaTime;
    while (m_time.fixedAccumulator >= step - 1e-7f) {
        m_time.fixedAccumulator -= step;
        m_time.fixedTime += step;
        m_time.inFixedStep = true;
        m_time.deltaTime = step;
        RunPass(m_fixedList, [](Behaviour* b) { b->FixedUpdate(); });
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
    queue.swap(m_startQueue);
    for (Behaviour* b : queue) {
        if (b->IsDestroyed()) continue;
        b->m_startPending = false;
        if (b->isActiveAndEnabled() && !b->started()) {
            b->m_runFlags |= Behaviour::kStarted;
            Guarded(b, [b] { b->Start(); });
        }
    }
}

void Engine::RunUpdates() {
    RunPass(m_updateList, [](Behaviour* b) { b->Update(); });
}

void Engine::RunLateUpdates() {
    for (std::size_t i = 0; i < m_frameSystems.size(); ++i) m_frameSystems[i]->Tick();
    RunPass(m_lateList, [](Behaviour* b) { b->LateUpdate(); });
}

void Engine::AddFrameSystem(FrameSystem* system) { m_frameSystems.push_back(system); }
void Engine::RemoveFrameSystem(FrameSystem* system) { std::erase(m_frameSystems, system); }
void Engine::AddFixedSystem(FrameSystem* system) { m_fixedSystems.push_back(system); }
void Engine::RemoveFixedSystem(FrameSystem* system) { std::erase(m_fixedSystems, system); }

// ---------------------------------------------------------------- hooks

void Engine::AddBeforeFirstSceneHook(std::function<void()> hook) { m_beforeFirstScene.push_back(std::move(hook)); }
void Engine::AddAfterFirstSceneHook(std::function<void()> hook) {
    if (m_firstSceneDone) {
        Log::Warning("a load-time hook was added after the first scene loaded; it will not run");
        return;
    }
    m_afterFirstScene.push_back(std::move(hook));
}

void Engine::RunHooksBeforeFirstScene() {
    if (m_beforeHooksDone) return;
    m_beforeHooksDone = true;
    auto hooks = std::move(m_beforeFirstScene);
    for (auto& h : hooks) h();
}

// ---------------------------------------------------------------- scenes

bool Scene::isLoaded() const {
    Engine* e = Engine::Current();
    return e && e->IsSceneLoaded(handle);
}

bool Engine::IsSceneLoaded(int handle) const {
    for (auto& s : m_scenes)
        if (s.handle == handle) return s.loaded;
    return false;
}

Scene Engine::FindScene(int handle) const {
    for (auto& s : m_scenes)
        if (s.handle == handle) return {s.handle, s.name};
    return {};
}

Scene Engine::activeScene() const { return FindScene(m_activeScene); }

bool Engine::SetActiveScene(const Scene& scene) {
    if (!IsSceneLoaded(scene.handle) || scene.handle == m_dontDestroyScene) return false;
    m_activeScene = scene.handle;
    return true;
}

std::vector<Scene> Engine::loadedScenes() const {
    std::vector<Scene> out;
    for (auto& s : m_scenes)
        if (s.handle != m_dontDestroyScene) out.push_back({s.handle, s.name});
    return out;
}

int Engine::AddSceneLoadedListener(std::function<void(const Scene&, LoadSceneMode)> listener) {
    int id = m_nextListenerId++;
    m_sceneLoadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(m_sceneLoadedListeners, [id](const auto& p) { return p.first == id; });
}

static std::optional<BuiltObjects> BuildSceneObjects(Resources& resources, ComponentRegistry& registry,
                                                     const std::string& name) {
    std::string label = "scenes/" + name + ".json";
    if (!Resources::IsSafePath(name)) {
        Log::Error("Scene '" + name + "' refused: not a scene name");
        return std::nullopt;
    }
    std::ifstream in(resources.ScenePath(name), std::ios::binary);
    if (!in) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the assets (" + label + ")");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        json doc = ParseEngineData(text, label);
        return BuildObjects(doc, label, registry, resources, false);
    } catch (const EngineDataError& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
}

bool Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
    RunHooksBeforeFirstScene();
    std::optional<BuiltObjects> built = BuildSceneObjects(*m_resources, *m_registry, name);
    if (!built) return false;
    if (m_inFrame) {
        // During a frame the swap waits for the frame's scene-load step.
        auto pending = std::make_shared<PendingLoad>();
        pending->name = name;
        pending->mode = mode;
        pending->built = std::move(built);
        pending->stage = 2;
        m_pendingLoads.push_back(std::move(pending));
        return true;
    }
    ActivateScene(name, mode, std::move(*built));
    return true;
}

bool Engine::LoadEmptyScene(const std::string& name, LoadSceneMode mode) {
    RunHooksBeforeFirstScene();
    ActivateScene(name, mode, BuiltObjects{});
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    RunHooksBeforeFirstScene();
    auto op = std::make_shared<AsyncOperation>();
    op->m_sceneName = name;
    auto pending = std::make_shared<PendingLoad>();
    pending->name = name;
    pending->mode = mode;
    pending->operation = op;
    m_pendingLoads.push_back(std::move(pending));
    return op;
}

void Engine::AdvanceSceneLoads() {
    // Loads run one after another: only the first pending one advances.
    while (!m_pendingLoads.empty()) {
        std::shared_ptr<PendingLoad> load = m_pendingLoads.front();
        AsyncOperation* op = load->operation.get();
        if (load->stage == 0) {
            load->built = BuildSceneObjects(*m_resources, *m_registry, load->name);
            if (!load->built) {
                m_pendingLoads.erase(m_pendingLoads.begin());
                op->m_succeeded = false;
                op->m_done = true;
                op->m_progress = 1.0f;
                if (op->completed) op->completed(*op);
                continue;
            }
            load->stage = 1;
            op->m_progress = 0.5f;
            return;
        }
        if (load->stage == 1) {
            load->stage = 2;
            op->m_progress = 0.9f;
            return;
        }
        if (op && !op->allowSceneActivation) return;
        m_pendingLoads.erase(m_pendingLoads.begin());
        ActivateScene(load->name, load->mode, std::move(*load->built));
        if (op) {
            op->m_progress = 1.0f;
            op->m_done = true;
            if (op->completed) op->completed(*op);
        }
        return;
    }
}

void Engine::ActivateScene(const std::string& name, LoadSceneMode mode, BuiltObjects built) {
    const bool first = !m_firstSceneDone;
    if (mode == LoadSceneMode::Single) {
        std::vector<SceneObject*> doomed;
        for (auto& o : m_objects)
            if (!o->parentObject() && o->m_sceneHandle != m_dontDestroyScene && !o->IsDestroyed())
                doomed.push_back(o.get());
        for (SceneObject* o : doomed) DestroyObjectNow(o);
        CompactDestroyed();
        std::erase_if(m_scenes, [this](const SceneRecord& s) { return s.handle != m_dontDestroyScene; });
    }
    int handle = m_nextSceneHandle++;
    m_scenes.push_back({handle, name, true});
    if (mode == LoadSceneMode::Single) m_activeScene = handle;

    std::vector<SceneObject*> roots = built.roots;
    for (auto& o : built.objects) Adopt(std::move(o));
    GoLive(roots, handle);

    Scene scene{handle, name};
    auto listeners = m_sceneLoadedListeners;
    for (auto& [id, fn] : listeners) {
        try {
            fn(scene, mode);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
    if (first) {
        m_firstSceneDone = true;
        auto hooks = std::move(m_afterFirstScene);
        for (auto& h : hooks) h();
    }
}

bool Engine::UnloadScene(const Scene& scene) {
    if (scene.handle == m_dontDestroyScene || !IsSceneLoaded(scene.handle)) return false;
    std::vector<SceneObject*> doomed;
    for (auto& o : m_objects)
        if (!o->parentObject() && o->m_sceneHandle == scene.handle && !o->IsDestroyed()) doomed.push_back(o.get());
    for (SceneObject* o : doomed) DestroyObjectNow(o);
    CompactDestroyed();
    std::erase_if(m_scenes, [&](const SceneRecord& s) { return s.handle == scene.handle; });
    if (m_activeScene == scene.handle) {
        m_activeScene = 0;
        for (auto& s : m_scenes)
            if (s.handle != m_dontDestroyScene) m_activeScene = s.handle;
    }
    return true;
}

// ---------------------------------------------------------------- objects

void Engine::Adopt(std::unique_ptr<SceneObject> object) { m_objects.push_back(std::move(object)); }

SceneObject* Engine::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    Adopt(std::move(object));
    GoLive({raw}, m_activeScene);
    return raw;
}

void Engine::GoLive(const std::vector<SceneObject*>& roots, int sceneHandle) {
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
    m_behaviours.push_back(b);
    if (b->callbacks() & Behaviour::kUpdate) m_updateList.push_back(b);
    if (b->callbacks() & Behaviour::kFixedUpdate) m_fixedList.push_back(b);
    if (b->callbacks() & Behaviour::kLateUpdate) m_lateList.push_back(b);
}

void Engine::OnComponentAdded(Component* component) {
    auto* b = dynamic_cast<Behaviour*>(component);
    if (!b) return;
    Track(b);
    SceneObject* owner = b->gameObject();
    if (owner->m_activeCache) {
        AwakeBehaviour(b);
        if (b->m_enabled && owner->m_activeCache && !b->IsDestroyed()) EnableBehaviour(b);
    }
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
    SceneObject* owner = b->gameObject();
    if (!owner->m_activeCache || b->IsDestroyed()) return;
    if (b->m_enabled)
        EnableBehaviour(b);
    else
        DisableBehaviour(b);
}

void Engine::OnActiveChanged(SceneObject* object) { UpdateActiveState(object); }

void Engine::AwakeBehaviour(Behaviour* b) {
    if (b->m_awakened) return;
    b->m_awakened = true;
    Guarded(b, [b] { b->Awake(); });
}

void Engine::EnableBehaviour(Behaviour* b) {
    if (b->isActiveAndEnabled()) return;
    b->m_runFlags |= Behaviour::kEnableCalled;
    Guarded(b, [b] { b->OnEnable(); });
    if (!b->started() && !b->m_startPending && b->isActiveAndEnabled()) {
        b->m_startPending = true;
        m_startQueue.push_back(b);
    }
}

void Engine::DisableBehaviour(Behaviour* b) {
    if (!b->isActiveAndEnabled()) return;
    b->m_runFlags &= static_cast<std::uint8_t>(~Behaviour::kEnableCalled);
    Guarded(b, [b] { b->OnDisable(); });
}

void Engine::UpdateActiveState(SceneObject* object) {
    if (object->IsDestroyed()) return;
    const bool now = object->activeInHierarchy() && !object->m_destroying;
    if (now != object->m_activeCache) {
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
                m_routines.StopAll(b);
            }
        }
    }
    // A snapshot of the children (a callback may reparent them), on the stack
    // for the usual few so that re-activating a pooled object allocates nothing.
    const std::vector<Transform*>& live = object->transform()->children();
    if (live.empty()) return;
    constexpr std::size_t kInline = 16;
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
        m_delayedDestroys.push_back({RefBase(object), m_time.time + delaySeconds});
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (so->m_isTemplate || !so->m_live) {
            Log::Error("Destroying assets is not permitted to avoid data loss.");
            return;
        }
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
    if (!m_inFrame) CompactDestroyed();
}

void Engine::DestroyObjectNow(SceneObject* root) {
    if (root->IsDestroyed()) return;
    // Disable callbacks for the whole tree first, then destroy callbacks.
    std::vector<SceneObject*> tree;
    ForEachInTree(root, [&](SceneObject* o) {
        if (!o->IsDestroyed()) tree.push_back(o);
    });
    for (SceneObject* o : tree) {
        o->m_destroying = true;
        if (o->m_activeCache) {
            o->m_activeCache = false;
            for (std::size_t i = 0; i < o->m_components.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(o->m_components[i].get())) DisableBehaviour(b);
        }
        for (auto& c : o->m_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) m_routines.StopAll(b);
    }
    for (SceneObject* o : tree)
        for (std::size_t i = 0; i < o->m_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->m_components[i].get()); b && b->m_awakened && !b->IsDestroyed())
                Guarded(b, [b] { b->OnDestroy(); });
    for (SceneObject* o : tree) {
        for (auto& c : o->m_components) c->MarkDestroyed();
        o->MarkDestroyed();
    }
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
    c->MarkDestroyed();
    m_hasDestroyed = true;
}

void Engine::CarryOutDestroys() {
    for (std::size_t i = 0; i < m_delayedDestroys.size();) {
        if (m_delayedDestroys[i].at <= m_time.time) {
            Object* o = m_delayedDestroys[i].target.LockObject();
            m_delayedDestroys.erase(m_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            if (o) Destroy(o);
        } else {
            ++i;
        }
    }
    // Destroy callbacks may destroy more: drain until nothing is queued.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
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
    if (!m_hasDestroyed) return;
    m_hasDestroyed = false;
    auto gone = [](Behaviour* b) { return b->IsDestroyed(); };
    std::erase_if(m_behaviours, gone);
    std::erase_if(m_updateList, gone);
    std::erase_if(m_fixedList, gone);
    std::erase_if(m_lateList, gone);
    std::erase_if(m_startQueue, [](Behaviour* b) { return b->IsDestroyed(); });
    // Destroyed components leave their objects; destroyed objects leave the engine.
    for (auto& o : m_objects)
        if (!o->IsDestroyed())
            std::erase_if(o->m_components, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
    std::erase_if(m_objects, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
}

void Engine::DontDestroyOnLoad(Object* object) {
    SceneObject* so = dynamic_cast<SceneObject*>(object);
    if (!so)
        if (auto* c = dynamic_cast<Component*>(object)) so = c->gameObject();
    if (!so || !so->m_live) return;
    if (so->parentObject()) {
        Log::Warning("DontDestroyOnLoad only works for root objects or components on root objects.", so);
        return;
    }
    ForEachInTree(so, [this](SceneObject* o) { o->m_sceneHandle = m_dontDestroyScene; });
}

SceneObject* Engine::Find(std::string_view name) const {
    for (auto& o : m_objects)
        if (!o->m_destroyPending && !o->IsDestroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::GetRootObjects(const Scene& scene) const {
    std::vector<SceneObject*> out;
    for (auto& o : m_objects)
        if (!o->IsDestroyed() && !o->parentObject() && o->m_sceneHandle == scene.handle) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- cloning

namespace {

struct CloneEncoder final : RefEncoder {
    json Encode(const Object* o) override {
        return json{{"live", json::array({o->handle().index, o->handle().generation})}};
    }
};

struct CloneResolver final : RefResolver {
    std::unordered_map<const Object*, Object*> map;
    void Resolve(const json& value, const RefTypeInfo& type, RefBase& out) override {
        const json& h = value.at("live");
        Object* source = Object::Resolve({h[0].get<std::uint32_t>(), h[1].get<std::uint32_t>()});
        if (!source) {
            out.Reset();
            return;
        }
        auto it = map.find(source);
        Object* target = it != map.end() ? it->second : source;
        if (type.accepts(target))
            out.SetObject(target);
        else
            out.Reset();
    }
};

}  // namespace

SceneObject* Engine::CloneTree(const SceneObject* original, Transform* parent,
                               std::vector<std::pair<const Component*, Component*>>* componentMap,
                               const Pose* worldPose) {
    CloneResolver resolver;
    std::vector<std::unique_ptr<SceneObject>> made;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Pass 1: the objects and components, so references inside the copy resolve.
    std::function<SceneObject*(const SceneObject*, SceneObject*)> copy = [&](const SceneObject* src,
                                                                              SceneObject* dstParent) {
        auto dst = std::make_unique<SceneObject>(src == original ? src->name() + "(Clone)" : src->name());
        dst->m_activeSelf = src->m_activeSelf;
        dst->m_layer = src->m_layer;
        dst->m_tag = src->m_tag;
        SceneObject* d = dst.get();
        resolver.map[src] = d;
        for (auto& c : src->m_components) {
            if (c->IsDestroyed()) continue;
            const TypeEntry* entry = m_registry->Find(std::type_index(typeid(*c)));
            Component* dc = nullptr;
            if (c.get() == src->m_transform) {
                if (typeid(*c) != typeid(Transform) && entry && entry->create) {
                    std::unique_ptr<Object> t = entry->create();
                    d->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(t.release())));
                }
                dc = d->m_transform;
            } else {
                if (!entry || !entry->create) {
                    Log::Error("Cannot clone component of unregistered type on '" + src->name() + "'");
                    continue;
                }
                std::unique_ptr<Object> m = entry->create();
                dc = d->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(m.release())));
                if (auto* sb = dynamic_cast<const Behaviour*>(c.get()))
                    static_cast<Behaviour*>(dc)->m_enabled = sb->m_enabled;
            }
            resolver.map[c.get()] = dc;
            pairs.emplace_back(c.get(), dc);
        }
        if (dstParent) d->m_transform->SetParent(dstParent->m_transform, false);
        made.push_back(std::move(dst));
        for (Transform* child : src->m_transform->children()) copy(child->gameObject(), d);
        return d;
    };
    SceneObject* root = copy(original, nullptr);

    // Pass 2: fields, with references into the original redirected to the copy.
    CloneEncoder encoder;
    for (auto& [src, dst] : pairs) {
        auto* s = const_cast<Component*>(src);
        json fields = WriteFields([s](FieldVisitor& v) { s->Fields(v); }, encoder);
        try {
            ReadFields(fields, [dst = dst](FieldVisitor& v) { dst->Fields(v); }, resolver);
        } catch (const EngineDataError& e) {
            Log::Error(std::string("Clone of '") + original->name() + "': " + e.what());
        }
    }
    if (parent) root->m_transform->SetParent(parent, false);
    if (worldPose) {
        root->m_transform->set_position(worldPose->position);
        root->m_transform->set_rotation(worldPose->rotation);
    }
    int scene = parent && parent->gameObject() ? parent->gameObject()->m_sceneHandle : m_activeScene;
    for (auto& o : made) Adopt(std::move(o));
    if (componentMap) *componentMap = std::move(pairs);
    GoLive({root}, scene);
    return root;
}

SceneObject* Engine::Instantiate(const SceneObject* original, Transform* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    return CloneTree(original, parent, nullptr);
}

SceneObject* Engine::Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    // The pose is set before the callbacks run, as the clone is built whole first.
    Pose pose{position, rotation};
    return CloneTree(original, parent, nullptr, &pose);
}

Component* Engine::CloneComponentOwner(const Component* original, Transform* parent) {
    if (!original->gameObject()) return nullptr;
    std::vector<std::pair<const Component*, Component*>> map;
    CloneTree(original->gameObject(), parent, &map);
    for (auto& [src, dst] : map)
        if (src == original) return dst;
    return nullptr;
}

// ---------------------------------------------------------------- application

void Engine::SendApplicationPause(bool paused) {
    std::vector<Behaviour*> all = m_behaviours;
    for (Behaviour* b : all)
        if (b->m_awakened && !b->IsDestroyed()) Guarded(b, [b, paused] { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    if (m_quitSent) return;
    m_quitSent = true;
    std::vector<Behaviour*> all = m_behaviours;
    for (Behaviour* b : all)
        if (b->m_awakened && !b->IsDestroyed()) Guarded(b, [b] { b->OnApplicationQuit(); });
}

}  // namespace platform
