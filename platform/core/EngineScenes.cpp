// The engine's scenes: loading (at once, deferred to the frame's scene step, or
// over several frames), activation, the scene-loaded notification, unloading.

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineData.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {

using json = nlohmann::json;

// A queued scene load. Stage 0 still has to be read from its file, stage 1 has its objects built,
// and stage 2 waits to be activated. Stages 0 and 1 report to operation, so an entry without one
// must be queued at stage 2 with built already filled.
struct Engine::PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<SceneLoadOperation> operation;  // null for a deferred immediate load
    int stage = 0;
    std::optional<BuiltObjects> built;
};

// Asks the current engine each time, so a Scene kept after its unloading answers false, as does
// one used when no engine exists.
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

Scene Engine::activeScene() const {
    return FindScene(m_activeScene);
}

// The scene for objects that survive loading is refused, as is a handle that is not loaded; the
// active scene then stays as it was.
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

// The returned id is the handle for removal, needed because function objects cannot be compared
// with each other.
int Engine::AddSceneLoadedListener(std::function<void(const Scene&, LoadSceneMode)> listener) {
    int id = m_nextListenerId++;
    m_sceneLoadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(m_sceneLoadedListeners, [id](const auto& p) { return p.first == id; });
}

// Reads and builds a scene without touching the engine's scene list. Failures are logged and come
// back as an empty optional.
static std::optional<BuiltObjects> BuildSceneObjects(Resources& resources, ComponentRegistry& registry,
                                                     const std::string& name) {
    std::string label = "scenes/" + name + ".json";
    // Checked before the name becomes a file path, so a refused name never leads to a file being
    // opened.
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

// The new scene is built completely before anything old is destroyed, so a failed load leaves the
// running scenes in place. During a frame, true means the scene is built and queued, not that it
// is active yet.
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

// Has no file to read and no data to reject, so it cannot fail the way LoadScene does.
bool Engine::LoadEmptyScene(const std::string& name, LoadSceneMode mode) {
    RunHooksBeforeFirstScene();
    ActivateScene(name, mode, BuiltObjects{});
    return true;
}

// Just queues the request; the file is opened later by AdvanceSceneLoads, so a missing scene shows
// up in the operation's result and not here.
std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    RunHooksBeforeFirstScene();
    auto op = std::make_shared<SceneLoadOperation>();
    op->m_sceneName = name;
    auto pending = std::make_shared<PendingLoad>();
    pending->name = name;
    pending->mode = mode;
    pending->operation = op;
    m_pendingLoads.push_back(std::move(pending));
    return op;
}

// Moves the first queued load on by one stage per call. An asynchronous load that may activate
// takes three calls, with progress 0.5, 0.9 and then 1.
void Engine::AdvanceSceneLoads() {
    // Loads run one after another: only the first pending one advances.
    while (!m_pendingLoads.empty()) {
        // A shared copy, because the entry is erased from the queue below while its data is still
        // in use.
        std::shared_ptr<PendingLoad> load = m_pendingLoads.front();
        SceneLoadOperation* op = load->operation.get();
        if (load->stage == 0) {
            load->built = BuildSceneObjects(*m_resources, *m_registry, load->name);
            if (!load->built) {
                // Erased before the callback runs, which may queue further loads. The loop then
                // goes on to the next entry within the same call, so a failure costs no extra
                // step.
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
        // A load held back by its owner stays at the front and blocks those behind it, including
        // deferred ones from LoadScene.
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

// Replaces or adds to the loaded scenes, then brings the new objects to life and notifies
// listeners. An additive load leaves the active scene unchanged.
void Engine::ActivateScene(const std::string& name, LoadSceneMode mode, BuiltObjects built) {
    const bool first = !m_firstSceneDone;
    if (mode == LoadSceneMode::Single) {
        // Roots are collected first so that no object is destroyed while m_objects is being
        // iterated.
        std::vector<SceneObject*> doomed;
        for (auto& o : m_objects)
            if (!o->parentObject() && o->m_sceneHandle != m_dontDestroyScene && !o->IsDestroyed())
                doomed.push_back(o.get());
        for (SceneObject* o : doomed) DestroyObjectNow(o);
        CompactDestroyed();
        std::erase_if(m_scenes, [this](const SceneRecord& s) { return s.handle != m_dontDestroyScene; });
    }
    int handle = m_nextSceneHandle++;
    // Registered before GoLive, so code run by the new objects already finds their scene loaded.
    m_scenes.push_back({handle, name, true});
    if (mode == LoadSceneMode::Single) m_activeScene = handle;

    std::vector<SceneObject*> roots = built.roots;
    // The engine takes ownership of all objects before the first goes live, so they can find one
    // another during start-up.
    for (auto& o : built.objects) Adopt(std::move(o));
    GoLive(roots, handle);

    Scene scene{handle, name};
    // Iterates a copy, since a listener may add or remove listeners. One removed during the round
    // is still called in it, and an exception from one does not stop the rest.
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
        // Moved out of the member before running, so these hooks run once.
        auto hooks = std::move(m_afterFirstScene);
        for (auto& h : hooks) h();
    }
}

bool Engine::UnloadScene(const Scene& scene) {
    if (scene.handle == m_dontDestroyScene || !IsSceneLoaded(scene.handle)) return false;
    std::vector<SceneObject*> doomed;
    for (auto& o : m_objects)
        if (!o->parentObject() && o->m_sceneHandle == scene.handle && !o->IsDestroyed())
            doomed.push_back(o.get());
    for (SceneObject* o : doomed) DestroyObjectNow(o);
    CompactDestroyed();
    std::erase_if(m_scenes, [&](const SceneRecord& s) { return s.handle == scene.handle; });
    if (m_activeScene == scene.handle) {
        // The scene added last among those remaining becomes active: with 2, 3 and 4 loaded,
        // unloading an active 4 selects 3. It is 0 when none remain.
        m_activeScene = 0;
        for (auto& s : m_scenes)
            if (s.handle != m_dontDestroyScene) m_activeScene = s.handle;
    }
    return true;
}

}  // namespace platform
