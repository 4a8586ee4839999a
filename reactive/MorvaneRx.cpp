/*
 * Moves work from any thread onto the engine's main thread and runs it once per frame. Callers
 * append to queues in one shared, never-destroyed state under its lock and raise an atomic flag;
 * Update reads the flags, takes the queued work out and runs it unlocked: first plain actions,
 * then due delayed actions, then the onUpdate observers. Awake must have run before any thread
 * counts as the main one, so earlier calls are queued. Handles registered against objects take
 * another path: they wait in a map until a scene load finds their object gone and disposes them.
 */
#include "reactive/MorvaneRx.h"

#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Time.h"
#include "reactive/DelayAction.h"
#include "reactive/OwnerLock.h"

namespace Morvane::RxSystem {

namespace {

// Owns the handle, so the raw pointer that keys its map entry stays valid for as long as the entry
// exists.
struct Registration {
    DisposablePtr handle;
    platform::RefBase object;  // liveness tested on the main thread only
};

struct DispatcherState {
    // Guards the four collections below; held only to read or change them.
    // The owner-checked lock: one compare-and-swap when free, as the hand-over
    // from other threads takes it once per action.
    detail::OwnerLock objectLock;
    std::vector<std::function<void()>> listActionExecuteInMainThread;
    // Delayed actions scheduled since the last pass, in schedule order.
    std::vector<DelayAction> listDelayActionExecuteInMainThread;
    std::unordered_map<const IDisposable*, Registration> dictDisposableWhenObjectDestroyed;
    std::vector<std::shared_ptr<void>> releaseLater;
    // Set under the lock whenever an action or a keep-alive is queued, or a
    // delayed action is scheduled, so that a pass with nothing new takes no lock.
    std::atomic<bool> actionsQueued{false};
    std::atomic<bool> delayedScheduled{false};

    std::atomic<float> time{0};
    std::atomic<float> unscaledTime{0};
    std::atomic<bool> dispatcherExists{false};
    platform::Ref<MorvaneRx> instance;  // main thread

    // Main-thread scratch lists, swapped with the queues so that a steady
    // pass allocates nothing.
    std::vector<std::function<void()>> running;
    std::vector<DelayAction> due;
    // The delayed actions the passes have seen, in schedule order (main thread
    // only, so visiting them takes no lock).
    std::vector<DelayAction> delayed;
    std::vector<std::shared_ptr<void>> releasing;
};

// Never destroyed: worker threads may still hand over work while the process exits.
DispatcherState& S() {
    // Initialising a function-local static is thread-safe, so the first call may come from any
    // thread.
    static DispatcherState* state = new DispatcherState();
    return *state;
}

}  // namespace

namespace detail {
std::atomic<std::uintptr_t> g_mainThreadTag{0};
}  // namespace detail

namespace {

inline void RunGuarded(const std::function<void()>& action) {
    // Calling an empty std::function would throw std::bad_function_call; here an empty action is
    // skipped without a log entry.
    if (!action) return;
    try {
        action();
    } catch (...) {
        platform::LogCurrentException();
    }
}

}  // namespace

namespace detail {

void RunAction(std::function<void()> action) {
    MorvaneRx::RunAction(std::move(action));
}
void StartRoutineFromAnyThread(platform::Routine routine) {
    if (MorvaneRx::IsMainThread())
        MorvaneRx::RunCoroutine(std::move(routine));
    else
        MorvaneRx::RunCoroutineAsync(std::move(routine));
}
void ReleaseLater(std::shared_ptr<void> keepAlive) {
    DispatcherState& s = S();
    std::lock_guard lock(s.objectLock);
    s.releaseLater.push_back(std::move(keepAlive));
    // Raises the same flag as a queued action, so Update also collects in a pass that has only
    // keep-alives to release.
    s.actionsQueued.store(true, std::memory_order_release);
}

}  // namespace detail

void MorvaneRx::AutoInitialize() {
    DispatcherState& s = S();
    std::lock_guard lock(s.objectLock);
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) {
        platform::Log::Error("MorvaneRx needs an engine");
        return;
    }
    platform::SceneObject* object = engine->CreateObject("MorvaneRx");
    MorvaneRx* component = object->AddComponent<MorvaneRx>();  // Awake records the main thread
    s.instance = component;
    engine->KeepAcrossSceneLoads(object);
    platform::Log::Info("Auto Initialize MorvaneRx");
}

bool MorvaneRx::IsMainThread() {
    return detail::IsMainThread();
}

void MorvaneRx::RunAction(std::function<void()> action) {
    if (!IsMainThread()) {
        DispatcherState& s = S();
        std::lock_guard lock(s.objectLock);
        s.listActionExecuteInMainThread.push_back(std::move(action));
        s.actionsQueued.store(true, std::memory_order_release);
        return;
    }
    RunGuarded(action);
}

void MorvaneRx::RunActionDelay(std::function<void()> action, float delayTime, bool useUnscaledTime) {
    // A zero delay from another thread still goes through the list and takes two passes: the first
    // starts its clock, a later one runs it.
    if (delayTime <= 0 && IsMainThread()) {
        RunGuarded(action);
        return;
    }
    DispatcherState& s = S();
    std::lock_guard lock(s.objectLock);
    s.listDelayActionExecuteInMainThread.emplace_back(std::move(action), delayTime, useUnscaledTime);
    s.delayedScheduled.store(true, std::memory_order_release);
}

platform::RoutineHandle MorvaneRx::RunCoroutine(platform::Routine routine) {
    DispatcherState& s = S();
    if (!s.dispatcherExists.load(std::memory_order_acquire)) {
        // std::function needs a copyable callable, so the routine is moved into a shared object
        // that the lambda can copy, and moved out again when the action runs.
        auto held = std::make_shared<platform::Routine>(std::move(routine));
        RunAction([held] {
            if (MorvaneRx* rx = Instance()) rx->StartRoutine(std::move(*held));
        });
        return {};
    }
    if (IsMainThread()) {
        MorvaneRx* rx = Instance();
        return rx ? rx->StartRoutine(std::move(routine)) : platform::RoutineHandle{};
    }
    platform::Log::Error("Only call RunCoroutine in main thread, use RunCoroutineAsync instead");
    return {};
}

std::shared_ptr<WaitToken<platform::RoutineHandle>> MorvaneRx::RunCoroutineAsync(platform::Routine routine) {
    if (IsMainThread()) {
        MorvaneRx* rx = Instance();
        platform::RoutineHandle handle =
            rx ? rx->StartRoutine(std::move(routine)) : platform::RoutineHandle{};
        // The token is already finished when the caller gets it, with an empty handle when there
        // is no dispatcher object.
        return WaitToken<platform::RoutineHandle>::CreateHasResulted(handle);
    }
    auto token = WaitToken<platform::RoutineHandle>::Create();
    auto held = std::make_shared<platform::Routine>(std::move(routine));
    RunAction([token, held] {
        MorvaneRx* rx = Instance();
        token->SetResult(rx ? rx->StartRoutine(std::move(*held)) : platform::RoutineHandle{});
    });
    return token;
}

void MorvaneRx::StopRunCoroutine(platform::RoutineHandle handle) {
    if (!handle.IsValid()) return;
    if (IsMainThread()) {
        if (MorvaneRx* rx = Instance()) rx->StopRoutine(handle);
        return;
    }
    // Goes through the same queue as the starts made by RunCoroutineAsync, so it runs behind any
    // start queued earlier.
    RunAction([handle] {
        if (MorvaneRx* rx = Instance()) rx->StopRoutine(handle);
    });
}

void MorvaneRx::DisposeWhenObjectDestroyed(DisposablePtr disposable, const platform::Object* object) {
    if (!disposable) return;
    DispatcherState& s = S();
    std::lock_guard lock(s.objectLock);
    const IDisposable* key = disposable.get();
    // emplace would silently keep the first entry for a repeated key; this check turns the repeat
    // into an exception.
    if (s.dictDisposableWhenObjectDestroyed.contains(key))
        throw std::invalid_argument("An item with the same key has already been added.");
    s.dictDisposableWhenObjectDestroyed.emplace(
        key, Registration{std::move(disposable), platform::RefBase(object)});
}

// Only drops the registration's reference: Dispose is not called, and a handle that is not
// registered is ignored.
void MorvaneRx::CancelDisposeWhenObjectDestroyed(const IDisposable* disposable) {
    if (!disposable) return;
    // Locals are destroyed in reverse order, so declaring this ahead of the guard is what makes
    // the unlock come first. Dropping the last reference under the lock would run the handle's
    // destructor there.
    DisposablePtr released;  // let go outside the lock
    DispatcherState& s = S();
    std::lock_guard lock(s.objectLock);
    auto it = s.dictDisposableWhenObjectDestroyed.find(disposable);
    if (it == s.dictDisposableWhenObjectDestroyed.end()) return;
    released = std::move(it->second.handle);
    s.dictDisposableWhenObjectDestroyed.erase(it);
}

std::size_t MorvaneRx::RegisteredDisposableCount() {
    DispatcherState& s = S();
    std::lock_guard lock(s.objectLock);
    return s.dictDisposableWhenObjectDestroyed.size();
}

float MorvaneRx::time() {
    return S().time.load(std::memory_order_acquire);
}
float MorvaneRx::unscaledTime() {
    return S().unscaledTime.load(std::memory_order_acquire);
}
MorvaneRx* MorvaneRx::Instance() {
    return S().instance.Lock();
}

void MorvaneRx::ResetForTests() {
    DispatcherState& s = S();
    // The old contents go into these locals, which outlive the guard's scope below, so captured
    // objects are destroyed only after the lock is free and the streams are reset.
    std::vector<std::function<void()>> actions;
    std::vector<DelayAction> delayed;
    std::unordered_map<const IDisposable*, Registration> registry;
    std::vector<DelayAction> seen;
    std::vector<std::shared_ptr<void>> keep;
    seen.swap(s.delayed);
    {
        std::lock_guard lock(s.objectLock);
        actions.swap(s.listActionExecuteInMainThread);
        delayed.swap(s.listDelayActionExecuteInMainThread);
        registry.swap(s.dictDisposableWhenObjectDestroyed);
        keep.swap(s.releaseLater);
        s.actionsQueued.store(false, std::memory_order_relaxed);
        s.delayedScheduled.store(false, std::memory_order_relaxed);
        detail::g_mainThreadTag.store(0, std::memory_order_relaxed);
        s.dispatcherExists.store(false, std::memory_order_release);
        s.instance.Reset();
        s.time.store(0);
        s.unscaledTime.store(0);
    }
    onUpdate.ResetForTests();
    onApplicationPause.ResetForTests();
    onApplicationQuit.ResetForTests();
}

void MorvaneRx::CacheTimes() {
    S().time.store(platform::Time::time(), std::memory_order_release);
    S().unscaledTime.store(platform::Time::unscaledTime(), std::memory_order_release);
}

void MorvaneRx::Awake() {
    DispatcherState& s = S();
    detail::g_mainThreadTag.store(detail::ThisThreadTag(), std::memory_order_relaxed);
    CacheTimes();
    m_sceneListener = platform::Engine::Require().AddSceneLoadedListener(
        [this](const platform::Scene& scene, platform::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    if (!s.instance) s.instance = this;
    // Stored last, with release: a thread that reads true with acquire also sees the main-thread
    // tag and the times written above.
    s.dispatcherExists.store(true, std::memory_order_release);
}

void MorvaneRx::Start() {
    CacheTimes();
}

void MorvaneRx::Update() {
    DispatcherState& s = S();
    CacheTimes();

    // Queued actions: moved out under the lock, run after it is released. A
    // pass with nothing queued takes no lock.
    if (s.actionsQueued.load(std::memory_order_acquire)) {
        std::lock_guard lock(s.objectLock);
        s.running.swap(s.listActionExecuteInMainThread);
        s.releasing.swap(s.releaseLater);
        // Producers raise the flag under this same lock, so clearing it here cannot wipe out the
        // signal for an action that arrives after the swap.
        s.actionsQueued.store(false, std::memory_order_relaxed);
    }
    for (auto& action : s.running) RunGuarded(action);
    s.running.clear();
    // Keep-alives are let go only after this pass's actions have run, and with the lock released,
    // since dropping them may run destructors.
    s.releasing.clear();

    // Delayed actions: entries scheduled since the last look join the seen
    // ones behind them (schedule order); new entries' clocks start now, and
    // the due ones are set aside in order.
    if (s.delayedScheduled.load(std::memory_order_acquire)) {
        std::lock_guard lock(s.objectLock);
        auto& incoming = s.listDelayActionExecuteInMainThread;
        for (auto& entry : incoming) s.delayed.push_back(std::move(entry));
        incoming.clear();
        s.delayedScheduled.store(false, std::memory_order_relaxed);
    }
    {
        auto& list = s.delayed;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            DelayAction& entry = list[i];
            // The pass that starts an entry's clock never runs the entry. With a delay of 0.5
            // first seen at time 10, it is due at 10.5 and runs in the first later pass whose time
            // has reached that.
            if (!entry.initialized) {
                entry.Initialize();
            } else if (entry.IsTimeToExecute()) {
                s.due.push_back(std::move(entry));
                continue;
            }
            // Closes the gaps in place and keeps the order: with A and C due in [A, B, C, D], B
            // moves to 0 and D to 1, and the erase cuts from index 2. The test avoids moving an
            // entry onto itself.
            if (kept != i) list[kept] = std::move(entry);
            ++kept;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    }
    // Runs only after the list is compacted. An action scheduled from here with a positive delay
    // lands in the incoming list and is first seen by the next pass.
    for (auto& entry : s.due) RunGuarded(entry.action);
    s.due.clear();

    onUpdate.Emit();
}

void MorvaneRx::OnDestroy() {
    DispatcherState& s = S();
    if (platform::Engine* engine = platform::Engine::Current())
        engine->RemoveSceneLoadedListener(m_sceneListener);
    // If another dispatcher component is recorded as the live instance, it stays in service when
    // this one goes.
    if (s.instance.Lock() == this || s.instance.IsEmpty()) {
        s.instance.Reset();
        s.dispatcherExists.store(false, std::memory_order_release);
    }
}

void MorvaneRx::OnApplicationPause(bool paused) {
    onApplicationPause.Emit(paused);
}

void MorvaneRx::OnApplicationQuit() {
    onApplicationQuit.Emit();
}

void MorvaneRx::OnSceneLoaded(const platform::Scene&, platform::LoadSceneMode) {
    DispatcherState& s = S();
    // Expired handles are taken out under the lock and disposed after it is released, because a
    // Dispose may call back into this class, for example to cancel a registration.
    std::vector<DisposablePtr> collected;
    {
        std::lock_guard lock(s.objectLock);
        auto& registry = s.dictDisposableWhenObjectDestroyed;
        for (auto it = registry.begin(); it != registry.end();) {
            if (!it->second.object.IsAlive()) {
                collected.push_back(std::move(it->second.handle));
                it = registry.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& handle : collected) {
        // Each handle left the map before its Dispose runs, so one that throws is logged, does not
        // stop the others, and is not tried again at the next load.
        try {
            handle->Dispose();
        } catch (...) {
            platform::LogCurrentException();
        }
    }
}

}  // namespace Morvane::RxSystem
