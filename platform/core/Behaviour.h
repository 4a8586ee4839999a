#pragma once
// A component with lifecycle callbacks, an enabled flag and step routines.
//
// Callback order: Awake (once, on the first activation of its object), OnEnable
// (each time it becomes active and enabled), Start (once, before its first
// Update), then Update / FixedUpdate / LateUpdate each frame while active and
// enabled, OnDisable, and OnDestroy (when destroyed after having been awake).

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {

class Behaviour;
struct BehaviourCalls;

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
    // Sets the callbacks of T and its per-type passes, which call T's methods
    // directly; for a behaviour made as exactly a T (AddComponent<T>, the registry).
    template <class T>
    void BindCallbacksOf();
    // The per-type passes, or nullptr: then the engine calls through the vtable.
    const BehaviourCalls* calls() const { return m_calls; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class BehaviourList;
    const BehaviourCalls* m_calls = nullptr;
    // Where this behaviour sits in each per-frame list (update, fixed, late),
    // so that a change of Runs() reaches the list's own copy of it.
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    std::uint32_t m_listSlots[3] = {kNoSlot, kNoSlot, kNoSlot};
    std::uint8_t m_callbacks = kAllCallbacks;  // set precisely by AddComponent<T> and the registry
    bool m_enabled = true;
    bool m_awakened = false;
    // m_runFlags bits: OnEnable ran without a matching OnDisable; Start ran.
    static constexpr std::uint8_t kEnableCalled = 1;
    static constexpr std::uint8_t kStarted = 2;
    static constexpr std::uint8_t kRunning = kEnableCalled | kStarted;
    bool m_startPending = false;  // queued for Start
};

// Calls one per-frame callback on each behaviour of a span whose `running`
// flag is set, in order.
// An exception from a callback is logged and the span goes on with the next.
using BehaviourPass = void (*)(Behaviour* const* items, const std::uint8_t* running, std::size_t count);

// Calls one per-frame callback on one behaviour; exceptions reach the caller.
using BehaviourCall = void (*)(Behaviour* b);

// The passes of one concrete behaviour type, its single calls, and that type.
struct BehaviourCalls {
    const std::type_info* type;
    BehaviourPass update;
    BehaviourPass fixedUpdate;
    BehaviourPass lateUpdate;
    BehaviourCall updateOne;
    BehaviourCall fixedUpdateOne;
    BehaviourCall lateUpdateOne;
};

namespace detail {
// Logs the exception in flight as thrown by a callback of `b`.
void ReportCallbackException(Behaviour* b);

// Calls T's own method (for T = Behaviour, the vtable's), which the compiler
// can inline where it is called.
template <class T, std::uint8_t Which>
inline void CallOne(Behaviour* b) {
    T* t = static_cast<T*>(b);
    // A type whose own method of that name takes arguments hides the
    // callback: it goes through the vtable.
    if constexpr (Which == Behaviour::kUpdate) {
        if constexpr (!std::is_same_v<T, Behaviour> && requires { t->T::Update(); })
            t->T::Update();
        else
            b->Update();
    } else if constexpr (Which == Behaviour::kFixedUpdate) {
        if constexpr (!std::is_same_v<T, Behaviour> && requires { t->T::FixedUpdate(); })
            t->T::FixedUpdate();
        else
            b->FixedUpdate();
    } else {
        if constexpr (!std::is_same_v<T, Behaviour> && requires { t->T::LateUpdate(); })
            t->T::LateUpdate();
        else
            b->LateUpdate();
    }
}

// The pass of T: its method called on each running behaviour of a span.
template <class T, std::uint8_t Which>
void RunCallbacks(Behaviour* const* items, const std::uint8_t* running, std::size_t count) {
    std::size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i)
                if (running[i]) CallOne<T, Which>(items[i]);
        } catch (...) {
            ReportCallbackException(items[i]);
            ++i;
        }
    }
}

template <class T>
inline constexpr BehaviourCalls kCallsOf{&typeid(T),
                                         &RunCallbacks<T, Behaviour::kUpdate>,
                                         &RunCallbacks<T, Behaviour::kFixedUpdate>,
                                         &RunCallbacks<T, Behaviour::kLateUpdate>,
                                         &CallOne<T, Behaviour::kUpdate>,
                                         &CallOne<T, Behaviour::kFixedUpdate>,
                                         &CallOne<T, Behaviour::kLateUpdate>};
}  // namespace detail

template <class T>
void Behaviour::BindCallbacksOf() {
    static_assert(std::is_base_of_v<Behaviour, T>);
    m_callbacks = CallbacksOf<T>();
    m_calls = &detail::kCallsOf<T>;
}

}  // namespace platform
