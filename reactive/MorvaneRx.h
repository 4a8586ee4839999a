#pragma once
// The static main-thread dispatcher. Code on any thread hands work to the main
// thread through it; main-thread code delays work with it and runs step
// routines on its scene object, which outlives every scene.
//
// The dispatcher object ("MorvaneRx", kept across loads) is created by the
// load-time hook AutoInitialize once the first scene has loaded. Until its
// creation callback has run, IsMainThread is false on every thread, so all
// work is queued and served by its first per-frame pass.
//
// Threads: every operation may be called from any thread except RunCoroutine
// (main thread, or before the dispatcher exists). One static lock guards the
// queues and the destroyed-object registry; it is held only while they are
// read or changed, never while an action, routine or Dispose runs, and a
// per-frame pass with nothing queued takes no lock at all.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "reactive/IDisposable.h"
#include "reactive/Subject.h"
#include "reactive/WaitToken.h"

namespace Morvane::RxSystem {

class MorvaneRx : public platform::Behaviour {
public:
    // Load-time hook (after the first scene has loaded): creates the dispatcher object.
    static void AutoInitialize();

    // True only on the thread that ran the dispatcher's creation callback.
    static bool IsMainThread();

    // On the main thread: runs now (an exception is logged, never thrown).
    // Elsewhere: queued for the next per-frame pass, run in arrival order.
    static void RunAction(std::function<void()> action);
    // Runs after the delay, counted from the first pass that sees the entry.
    // No delay on the main thread: runs now.
    static void RunActionDelay(std::function<void()> action, float delayTime, bool useUnscaledTime);
    static void RunActionDelayScaledTime(std::function<void()> action, float delayTime) {
        RunActionDelay(std::move(action), delayTime, false);
    }
    static void RunActionDelayUnscaledTime(std::function<void()> action, float delayTime) {
        RunActionDelay(std::move(action), delayTime, true);
    }

    // Runs the function on the main thread; the token carries its result or,
    // when it throws (logged), its exception as the fault.
    template <class T>
    static std::shared_ptr<WaitToken<T>> RunFunc(std::function<T()> func);
    template <class T>
    static std::shared_ptr<WaitToken<T>> RunFuncDelay(std::function<T()> func, float delay,
                                                      bool ignoreTimeScale);

    // Starts a routine on the dispatcher object. Before the dispatcher exists the
    // start is queued for its first pass (no handle); from another thread once it
    // exists: refused with an error log (no handle).
    static platform::RoutineHandle RunCoroutine(platform::Routine routine);
    // From any thread; the token finishes with the handle once the routine started.
    static std::shared_ptr<WaitToken<platform::RoutineHandle>> RunCoroutineAsync(platform::Routine routine);
    static void StopRunCoroutine(platform::RoutineHandle handle);

    // Registers a handle to be disposed at the first scene load after `object`
    // is destroyed (a null object counts as destroyed). A null handle does
    // nothing; registering a handle twice throws std::invalid_argument.
    static void DisposeWhenObjectDestroyed(DisposablePtr disposable, const platform::Object* object);
    static void CancelDisposeWhenObjectDestroyed(const IDisposable* disposable);
    static void CancelDisposeWhenObjectDestroyed(const DisposablePtr& disposable) {
        CancelDisposeWhenObjectDestroyed(disposable.get());
    }
    // Number of registered handles (tests, diagnostics).
    static std::size_t RegisteredDisposableCount();

    // The engine's scaled and unscaled time as cached at the start of the
    // current per-frame pass; readable from any thread.
    static float time();
    static float unscaledTime();
    // The dispatcher component, or nullptr before it exists. Main thread.
    static MorvaneRx* Instance();

    static inline Subject<> onUpdate;
    static inline Subject<bool> onApplicationPause;
    static inline Subject<> onApplicationQuit;

    // Tests: forgets the dispatcher, the main thread, every queue and registration,
    // and empties the three streams.
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnSceneLoaded(const platform::Scene& scene, platform::LoadSceneMode mode);
    static void CacheTimes();
    int m_sceneListener = 0;
};

template <class T>
std::shared_ptr<WaitToken<T>> MorvaneRx::RunFunc(std::function<T()> func) {
    if (IsMainThread()) {
        try {
            return WaitToken<T>::CreateHasResulted(func());
        } catch (...) {
            platform::LogCurrentException();
            return WaitToken<T>::CreateFaulted(std::current_exception());
        }
    }
    auto token = WaitToken<T>::Create();
    RunAction([token, func = std::move(func)] {
        try {
            token->SetResult(func());
        } catch (...) {
            platform::LogCurrentException();
            token->SetFault(std::current_exception());
        }
    });
    return token;
}

template <class T>
std::shared_ptr<WaitToken<T>> MorvaneRx::RunFuncDelay(std::function<T()> func, float delay,
                                                      bool ignoreTimeScale) {
    if (delay <= 0 && IsMainThread()) return RunFunc<T>(std::move(func));
    auto token = WaitToken<T>::Create();
    RunActionDelay(
        [token, func = std::move(func)] {
            try {
                token->SetResult(func());
            } catch (...) {
                platform::LogCurrentException();
                token->SetFault(std::current_exception());
            }
        },
        delay, ignoreTimeScale);
    return token;
}

}  // namespace Morvane::RxSystem
