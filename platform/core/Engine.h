#pragma once
// The engine: owns the live scene objects, the scenes, time, the routine
// scheduler, input and resources, and runs frames. One engine exists at a time
// (Engine::Current()); its thread is the main thread.
//
// A frame, in order: time; fixed steps (fixed callbacks, then routines waiting
// for the fixed step); input refresh; Start of newly enabled behaviours, then
// Update in creation order; routines; LateUpdate (tweens and animators are
// late-update systems); scene loads; deferred destruction; end-of-frame routines.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineData.h"
#include "platform/core/Input.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace platform {

class Resources;
class ComponentRegistry;
class SceneLoadOperation;

enum class ClockMode { Virtual, Real };

struct EngineOptions {
    std::filesystem::path assetsFolder = "assets";
    ClockMode clock = ClockMode::Virtual;
    float virtualFrameSeconds = 1.0f / 60.0f;  // the virtual clock's step
    std::uint64_t seed = 0;
};

// A system ticked by the engine every frame after LateUpdate (tweens,
// animators, audio). Registered by its module; must outlive its registration.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Tick() = 0;
};

// Per-engine state of a platform module (the tween manager, the animator
// system, the audio clock): made by Engine::Module<T>() on first use, owned by
// the engine and destroyed after every object, newest first.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process, or nullptr when none exists.
    static Engine* Current();
    static Engine& Require();

    const EngineOptions& options() const { return m_options; }
    TimeState& time() { return m_time; }
    RoutineScheduler& routines() { return m_routines; }
    Input& input() { return m_input; }
    Resources& resources() { return *m_resources; }
    ComponentRegistry& registry() { return *m_registry; }
    std::thread::id mainThreadId() const { return m_mainThread; }
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

    // --- frames ---
    // Runs one frame; with the virtual clock it lasts the configured step unless
    // `unscaledSeconds` is given; with the real clock it lasts what the clock measured.
    void RunFrame(float unscaledSeconds = -1);
    void RunFrames(int count);
    // Runs frames of the virtual step until `seconds` of unscaled time passed.
    void AdvanceSeconds(float seconds);

    // --- load-time hooks, run once per engine ---
    void AddBeforeFirstSceneHook(std::function<void()> hook);
    void AddAfterFirstSceneHook(std::function<void()> hook);

    // --- scenes ---
    // Loads at once: a single load destroys every object not kept across loads.
    // False (logged) when the scene file is missing or bad.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over several frames, with progress; activation can be held.
    // Loads an empty scene, as a file with no objects would.
    bool LoadEmptyScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    Scene activeScene() const;
    bool SetActiveScene(const Scene& scene);
    std::vector<Scene> loadedScenes() const;
    bool IsSceneLoaded(int handle) const;
    Scene FindScene(int handle) const;
    // Called after a scene is built and its objects created, before their Start.
    int AddSceneLoadedListener(std::function<void(const Scene&, LoadSceneMode)> listener);
    void RemoveSceneLoadedListener(int id);
    bool UnloadScene(const Scene& scene);

    // --- objects ---
    // A new live empty object in the active scene.
    SceneObject* CreateObject(std::string name = "Scene Object");
    // Deep copy of an object or template, built whole before the callbacks of
    // its active parts run; under `parent` (keeping the local pose) or at the root.
    SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    template <class T>
    requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr) {
        if (!original) return nullptr;
        return static_cast<T*>(CloneComponentOwner(original, parent));
    }
    // Destroys at the end of the frame (after `delaySeconds` of scaled time).
    void Destroy(Object* object, float delaySeconds = 0);
    // Destroys at once, callbacks included. Not for use while the object runs a callback.
    void DestroyImmediate(Object* object);
    // Moves a root object (or the root of an object) into the scene kept across loads.
    void KeepAcrossSceneLoads(Object* object);
    // First live active object with this name; nullptr when none.
    SceneObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Live root objects of a scene, in creation order.
    std::vector<SceneObject*> GetRootObjects(const Scene& scene) const;
    std::size_t liveObjectCount() const { return m_objects.size(); }

    // --- application ---
    void SendApplicationPause(bool paused);
    // Asks the player to stop after this frame; sends OnApplicationQuit then.
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // Sends OnApplicationQuit to every live behaviour (once).
    void SendApplicationQuit();

    // --- frame systems ---
    // Ticked each frame before LateUpdate (tweens, animators, audio).
    void AddFrameSystem(FrameSystem* system);
    void RemoveFrameSystem(FrameSystem* system);
    // Ticked at each fixed step after FixedUpdate (physics).
    void AddFixedSystem(FrameSystem* system);
    void RemoveFixedSystem(FrameSystem* system);

    // --- module state ---
    // The engine's instance of T (an EngineModule constructible from Engine&),
    // made on first use. Main thread only.
    template <class T>
    T& Module();

    // --- used by the core itself ---
    // Hands a built object tree to the lifecycle: it joins `sceneHandle` and
    // its active behaviours get Awake and OnEnable, in hierarchy order.
    void GoLive(const std::vector<SceneObject*>& roots, int sceneHandle);
    void OnActiveChanged(SceneObject* object);
    void OnBehaviourEnabledChanged(Behaviour* behaviour);
    void OnComponentAdded(Component* component);
    int sceneHandleKeptAcrossLoads() const { return m_dontDestroyScene; }
    // Takes ownership of an object that is not yet live (built by the loader).
    void Adopt(std::unique_ptr<SceneObject> object);

private:
    struct SceneRecord {
        int handle;
        std::string name;
        bool loaded = true;
    };
    struct PendingLoad;
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    struct DelayedDestroy {
        RefBase target;
        double at;
    };

    // Adds a live behaviour to the lists of the callbacks its type overrides.
    void Track(Behaviour* behaviour);
    void StepTime(float unscaled);
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void AdvanceSceneLoads();
    void CarryOutDestroys();
    void RunHooksBeforeFirstScene();
    void ActivateScene(const std::string& name, LoadSceneMode mode, BuiltObjects built);
    void CompactDestroyed();
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void UpdateActiveState(SceneObject* object);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void AwakeBehaviour(Behaviour* b);
    // Every change of a behaviour's run flags goes through here, so the
    // per-frame lists' copies of Runs() stay true.
    void SetRunFlags(Behaviour* b, int flags);
    Component* CloneComponentOwner(const Component* original, Transform* parent);
    SceneObject* CloneTree(const SceneObject* original, Transform* parent,
                           std::vector<std::pair<const Component*, Component*>>* componentMap,
                           const Pose* worldPose = nullptr);

    EngineOptions m_options;
    std::thread::id m_mainThread;
    TimeState m_time;
    RoutineScheduler m_routines;
    Input m_input;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<ComponentRegistry> m_registry;
    std::chrono::steady_clock::time_point m_clockStart;
    std::chrono::steady_clock::time_point m_lastFrame;

    std::vector<std::unique_ptr<SceneObject>> m_objects;  // live objects, creation order
    std::vector<Behaviour*> m_behaviours;                 // live behaviours, creation order
    BehaviourList m_updateList{Behaviour::kUpdate};       // those that override Update, creation order
    BehaviourList m_fixedList{Behaviour::kFixedUpdate};
    BehaviourList m_lateList{Behaviour::kLateUpdate};
    std::vector<Behaviour*> m_startQueue;
    // Weak: a queued object may be destroyed at once meanwhile (a scene swap).
    std::vector<Ref<SceneObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<FrameSystem*> m_frameSystems;
    std::vector<FrameSystem*> m_fixedSystems;
    bool m_hasDestroyed = false;  // destroyed objects or components await removal

    std::vector<SceneRecord> m_scenes;
    int m_activeScene = 0;
    int m_dontDestroyScene = 0;
    int m_nextSceneHandle = 1;
    std::vector<std::shared_ptr<PendingLoad>> m_pendingLoads;
    std::vector<std::pair<int, std::function<void(const Scene&, LoadSceneMode)>>> m_sceneLoadedListeners;
    int m_nextListenerId = 1;

    std::vector<std::function<void()>> m_beforeFirstScene;
    std::vector<std::function<void()>> m_afterFirstScene;
    bool m_firstSceneDone = false;
    bool m_beforeHooksDone = false;
    bool m_quitSent = false;
    bool m_quitRequested = false;
    bool m_inFrame = false;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> m_modules;
};

template <class T>
T& Engine::Module() {
    for (auto& [type, module] : m_modules)
        if (type == typeid(T)) return static_cast<T&>(*module);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    m_modules.emplace_back(typeid(T), std::move(made));
    return ref;
}

// An asynchronous scene load: progress runs to 0.9 while loading, then waits
// for allowSceneActivation; it is done once the scene is built and announced.
class SceneLoadOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;
    // False when the scene could not be loaded (it is then done at once).
    bool succeeded() const { return m_succeeded; }
    const std::string& sceneName() const { return m_sceneName; }
    // Called once when done.
    std::function<void(SceneLoadOperation&)> completed;

private:
    friend class Engine;
    std::string m_sceneName;
    float m_progress = 0;
    bool m_done = false;
    bool m_succeeded = true;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (auto& o : m_objects) {
        if (o->m_destroyPending || (!includeInactive && !o->activeInTree())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : m_objects) {
        if (o->m_destroyPending || (!includeInactive && !o->activeInTree())) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace platform
