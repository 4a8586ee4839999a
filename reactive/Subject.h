#pragma once
// Event streams. Subject<> emits without a value, Subject<T> with one.
//
// Observers form an identity set, notified in subscription order (a slot freed
// by a removal is reused). Emission runs every observer on the main thread: an
// emission requested elsewhere (or before the dispatcher exists) is handed to
// MorvaneRx and runs at its next per-frame pass. An emit, subscribe,
// unsubscribe or dispose requested while observers are being notified is
// queued and runs, in order, once every observer has been notified.
//
// Threads: any. Each subject has one reentrant lock, held by every operation
// and through a whole pass and its drain (observers run with it held). Lock
// order: a subject's lock before the dispatcher's.
//
// Lifetime: the publisher owns the subject. Handles refer to it weakly (a
// handle outliving its subject does nothing); an emission handed to the
// dispatcher keeps the subject's state alive until it has run.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "reactive/DisposableAction.h"
#include "reactive/MainThreadDispatch.h"
#include "reactive/Observable.h"
#include "reactive/OwnerLock.h"

namespace Morvane::RxSystem {

inline constexpr std::string_view kDisposedErrorMessage = "Cannot Emit because disposed";
inline constexpr std::string_view kObserverTwiceMessage = "Cannot add an observer twice";

namespace detail {

// The state of one subject, shared with the operations handed to the dispatcher.
template <class... A>
class SubjectCore final : public std::enable_shared_from_this<SubjectCore<A...>> {
public:
    using ObserverType = BasicObserver<A...>;
    using ObserverPtr = std::shared_ptr<ObserverType>;

    explicit SubjectCore(bool onlyEmitOnMainThread) : onlyEmitOnMainThread(onlyEmitOnMainThread) {}

    [[gnu::always_inline]] void Emit(const A&... value) {
        OwnerLockHold lock(m_lock);
        if (isDisposed) {
            platform::Log::Error(kDisposedErrorMessage);
            return;
        }
        if (isEmitting) {
            actionWhileEmittingQueue.emplace_back([this, ... v = value] { Emit(v...); });
            return;
        }
        if (onlyEmitOnMainThread && !detail::IsMainThread()) {
            detail::RunAction([self = this->shared_from_this(), ... v = value] { self->InternalEmit(v...); });
            return;
        }
        PassLocked(value...);
    }

    // One emission pass on the calling thread. Asked for while observers are
    // being notified (by one of them), it is deferred like Emit, so a pass
    // never runs inside another pass's notification.
    void InternalEmit(const A&... value) {
        OwnerLockHold lock(m_lock);
        if (isDisposed) return;
        if (isEmitting) {
            actionWhileEmittingQueue.emplace_back([this, ... v = value] { InternalEmit(v...); });
            return;
        }
        PassLocked(value...);
    }

private:
    // One emission pass and, when outermost, the drain; the lock is held.
    [[gnu::always_inline]] void PassLocked(const A&... value) {
        isEmitting = true;
        // Changes are deferred while notifying, so the live slots are iterated as they are.
        for (const Slot *slotPtr = m_slots.data(), *end = slotPtr + m_slots.size(); slotPtr != end;
             ++slotPtr) {
            const Slot& slot = *slotPtr;
            try {
                // Callback observers are called straight through their callback;
                // a free slot has neither.
                if (slot.direct)
                    (*slot.direct)(value...);
                else if (slot.observer)
                    slot.observer->Emit(value...);
            } catch (...) {
                platform::LogCurrentException();
            }
        }
        const bool nestedInDrain = handingActionWhileEmittingQueue;
        isEmitting = false;
        if (nestedInDrain || actionWhileEmittingQueue.empty()) return;
        Drain();
    }

    // Runs the operations deferred during the outermost pass, first in first out.
    [[gnu::noinline]] void Drain() {
        handingActionWhileEmittingQueue = true;
        while (!actionWhileEmittingQueue.empty()) {
            std::function<void()> op = std::move(actionWhileEmittingQueue.front());
            actionWhileEmittingQueue.pop_front();
            try {
                op();
            } catch (...) {
                platform::LogCurrentException();
            }
        }
        handingActionWhileEmittingQueue = false;
    }

public:
    DisposablePtr Subscribe(ObserverPtr observer) {
        if (!observer) return nullptr;
        std::lock_guard lock(m_lock);
        if (isDisposed) {
            platform::Log::Error(kDisposedErrorMessage);
            return nullptr;
        }
        if (isEmitting) {
            actionWhileEmittingQueue.emplace_back([this, observer] { Subscribe(observer); });
            return MakeHandle(observer);
        }
        if (m_index.contains(observer.get())) {
            platform::Log::Error(kObserverTwiceMessage);
            return nullptr;
        }
        Slot entry{observer, nullptr};
        // An empty callback goes through Emit, which skips it.
        if (auto* action = dynamic_cast<BasicObserverAction<A...>*>(observer.get()); action && action->action)
            entry.direct = &action->action;
        std::uint32_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
            m_slots[slot] = std::move(entry);
        } else {
            slot = static_cast<std::uint32_t>(m_slots.size());
            m_slots.push_back(std::move(entry));
        }
        m_index.emplace(observer.get(), slot);
        return MakeHandle(observer);
    }

    void UnSubscribe(const ObserverPtr& observer) {
        if (!observer) return;
        ObserverPtr released;  // destroyed after the lock is let go
        std::lock_guard lock(m_lock);
        if (isEmitting) {
            actionWhileEmittingQueue.emplace_back([this, observer] { UnSubscribe(observer); });
            return;
        }
        if (isDisposed) return;
        auto it = m_index.find(observer.get());
        if (it == m_index.end()) return;
        released = std::move(m_slots[it->second].observer);
        m_slots[it->second].direct = nullptr;
        m_free.push_back(it->second);
        m_index.erase(it);
    }

    void Dispose() {
        std::vector<Slot> released;
        {
            std::lock_guard lock(m_lock);
            if (isEmitting) {
                actionWhileEmittingQueue.emplace_back([this] { Dispose(); });
                return;
            }
            if (isDisposed) return;
            released.swap(m_slots);
            m_index.clear();
            m_free.clear();
            isDisposed = true;
        }
        // Observers (and what their callbacks capture) go outside the lock.
    }

    // True when called from inside this subject's own pass (the lock is ours).
    bool InPassOnThisThread() {
        if (!m_lock.HeldByThisThread()) return false;
        return isEmitting || handingActionWhileEmittingQueue;
    }

    bool IsDisposed() {
        std::lock_guard lock(m_lock);
        return isDisposed;
    }
    std::size_t ObserverCount() {
        std::lock_guard lock(m_lock);
        return m_index.size();
    }

    const bool onlyEmitOnMainThread;

private:
    DisposablePtr MakeHandle(const ObserverPtr& observer) {
        // Weak links: the handle neither keeps the subject nor the observer alive,
        // so an observer whose callback holds its own handle makes no cycle.
        return std::make_shared<DisposableAction>(
            [core = this->weak_from_this(), weakObserver = std::weak_ptr<ObserverType>(observer)] {
                auto self = core.lock();
                auto target = weakObserver.lock();
                if (self && target) self->UnSubscribe(target);
            });
    }

    struct Slot {
        ObserverPtr observer;                            // null: a free slot
        const std::function<void(const A&...)>* direct;  // the non-empty callback of an ObserverAction
    };

    OwnerLock m_lock;  // reentrant
    // listObserver: slots in subscription order (null = free), with an identity index.
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
    std::unordered_map<const ObserverType*, std::uint32_t> m_index;
    bool isDisposed = false;
    bool isEmitting = false;
    std::deque<std::function<void()>> actionWhileEmittingQueue;
    bool handingActionWhileEmittingQueue = false;
};

}  // namespace detail

template <class... A>
class BasicSubject final : public BasicISubject<A...> {
public:
    using ObserverType = BasicObserver<A...>;

    // Main-thread delivery on.
    BasicSubject() : BasicSubject(true) {}
    // onlyEmitOnMainThread false: emissions run on the calling thread.
    explicit BasicSubject(bool onlyEmitOnMainThread)
        : m_core(std::make_shared<detail::SubjectCore<A...>>(onlyEmitOnMainThread)) {}
    BasicSubject(const BasicSubject&) = delete;
    BasicSubject& operator=(const BasicSubject&) = delete;

    // Disposes the subject. When destroyed by one of its own observers, its
    // state lives on until the dispatcher's next pass, so the pass can end.
    ~BasicSubject() override { Release(); }

    void Emit(const A&... value) override { m_core->Emit(value...); }
    DisposablePtr Subscribe(std::shared_ptr<ObserverType> observer) override {
        return m_core->Subscribe(std::move(observer));
    }
    void UnSubscribe(const std::shared_ptr<ObserverType>& observer) { m_core->UnSubscribe(observer); }
    void Dispose() override { m_core->Dispose(); }
    // One emission pass on the calling thread (deferred when asked for from
    // inside a pass, like Emit).
    void InternalEmit(const A&... value) { m_core->InternalEmit(value...); }

    bool onlyEmitOnMainThread() const { return m_core->onlyEmitOnMainThread; }
    bool isDisposed() const { return m_core->IsDisposed(); }
    std::size_t observerCount() const { return m_core->ObserverCount(); }

    // Tests: a fresh, empty subject state (the static streams outlive a test).
    void ResetForTests() {
        bool onMain = m_core->onlyEmitOnMainThread;
        Release();
        m_core = std::make_shared<detail::SubjectCore<A...>>(onMain);
    }

private:
    void Release() {
        if (!m_core) return;
        m_core->Dispose();
        if (m_core->InPassOnThisThread()) detail::ReleaseLater(m_core);
        m_core.reset();
    }
    std::shared_ptr<detail::SubjectCore<A...>> m_core;
};

template <class T = void>
using Subject = typename detail::ValuePack<T>::template Apply<BasicSubject>;

}  // namespace Morvane::RxSystem
