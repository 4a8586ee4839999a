#pragma once
// A component with lifecycle callbacks, an enabled flag and step routines.
//
// Callback order: Awake (once, on the first activation of its object), OnEnable
// (each time it becomes active and enabled), Start (once, before its first
// Update), then Update / FixedUpdate / LateUpdate each frame while active and
// enabled, OnDisable, and OnDestroy (when destroyed after having been awake).

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {

class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    // Runs OnEnable/OnDisable at once when the object is active.
    void set_enabled(bool enabled);
    bool isActiveAndEnabled() const { return (m_runFlags & kEnableCalled) != 0; }
    bool awakened() const { return m_awakened; }
    bool started() const { return (m_runFlags & kStarted) != 0; }
    // Active, enabled and started: receives the per-frame callbacks.
    bool Runs() const { return m_runFlags == kRunning; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a routine owned by this behaviour; it runs to its first wait before
    // this returns. Refused (logged, invalid handle) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Which per-frame callbacks a type overrides, found at compile time: the
    // engine calls only those, as behaviours without an Update cost nothing.
    enum Callback : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAllCallbacks = 7 };
    template <class T>
    static constexpr std::uint8_t CallbacksOf() {
        std::uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kLateUpdate;
        return mask;
    }
    std::uint8_t callbacks() const { return m_callbacks; }
    void SetCallbacks(std::uint8_t mask) { m_callbacks = mask; }

private:
    friend class Engine;
    friend class SceneObject;
    std::uint8_t m_callbacks = kAllCallbacks;  // set precisely by AddComponent<T> and the registry
    bool m_enabled = true;
    bool m_awakened = false;
    // m_runFlags bits: OnEnable ran without a matching OnDisable; Start ran.
    static constexpr std::uint8_t kEnableCalled = 1;
    static constexpr std::uint8_t kStarted = 2;
    static constexpr std::uint8_t kRunning = kEnableCalled | kStarted;
    bool m_startPending = false;   // queued for Start
};

}  // namespace platform
