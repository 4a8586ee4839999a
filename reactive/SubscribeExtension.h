#pragma once
// Subscription operations on any observable, for a plain callback:
//   auto handle = Subscribe(MorvaneRx::onApplicationPause, [](bool paused) { ... });
// found by argument-dependent lookup. Each has a value-less and a typed form
// (the callback takes the value; the token is a WaitToken<T>).
//
// Threads: any for Subscribe; the operations whose callback uses its own
// handle (the once, until-destroy and wait forms) are meant for the main thread.
// The until-destroy forms take an engine object, tested for liveness at the
// call (main thread) and at each emission.

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "reactive/IDisposable.h"
#include "reactive/Observable.h"
#include "reactive/WaitToken.h"

namespace Morvane::RxSystem {

inline constexpr const char* kSubscribeNullObject = "Cannot subscribe with object null!";

namespace detail {

// The handle of a subscription, filled in once Subscribe has returned, shared
// by the subscription's own callback (which disposes it).
class HandleSlot {
public:
    void Set(DisposablePtr handle) {
        std::lock_guard lock(m_mutex);
        m_handle = std::move(handle);
    }
    DisposablePtr Get() const {
        std::lock_guard lock(m_mutex);
        return m_handle;
    }
    // Disposes the handle (outside the slot's lock).
    void DisposeHandle() const {
        if (DisposablePtr h = Get()) h->Dispose();
    }
    // True the first time only: a once-subscription's callback claims its one
    // run, so an emission queued before its removal took effect finds it spent.
    bool Claim() {
        std::lock_guard lock(m_mutex);
        if (m_claimed) return false;
        m_claimed = true;
        return true;
    }

private:
    mutable std::mutex m_mutex;
    DisposablePtr m_handle;
    bool m_claimed = false;
};

// The handle of an until-destroy subscription: disposing it ends the
// subscription and removes its entry from the dispatcher's registry.
class UntilDestroyHandle final : public IDisposable {
public:
    explicit UntilDestroyHandle(DisposablePtr subscription) : m_subscription(std::move(subscription)) {}
    void Dispose() override;

private:
    DisposablePtr m_subscription;
};

// MorvaneRx's registry, reached without including MorvaneRx.h.
void RegisterUntilDestroyed(const DisposablePtr& handle, const platform::Object* object);

template <class... A>
using TokenFor = WaitToken<A...>;

template <class... A, class F>
DisposablePtr SubscribeUntilDestroyImpl(BasicObservable<A...>& observable, F&& onEmit, platform::RefBase ref,
                                        bool once) {
    const platform::Object* object = ref.LockObject();
    if (!object) {
        platform::Log::Error(kSubscribeNullObject);
        return nullptr;
    }
    auto slot = std::make_shared<HandleSlot>();
    auto observer = std::make_shared<BasicObserverAction<A...>>(
        [slot, ref, once, f = std::function<void(const A&...)>(std::forward<F>(onEmit))](const A&... value) {
            if (!ref.IsAlive()) {
                // Disposing an until-destroy handle also drops its registration.
                slot->DisposeHandle();
                return;
            }
            if (once) {
                if (!slot->Claim()) return;
                slot->DisposeHandle();
            }
            f(value...);
        });
    DisposablePtr subscription = observable.Subscribe(observer);
    if (!subscription) return nullptr;
    DisposablePtr handle = std::make_shared<UntilDestroyHandle>(std::move(subscription));
    slot->Set(handle);
    RegisterUntilDestroyed(handle, object);
    return handle;
}

}  // namespace detail

// Subscribes the callback; its handle, or null when refused.
template <class... A, class F>
requires std::invocable<F&, const A&...> DisposablePtr Subscribe(BasicObservable<A...>& observable,
                                                                 F&& onEmit) {
    return observable.Subscribe(std::make_shared<BasicObserverAction<A...>>(
        std::function<void(const A&...)>(std::forward<F>(onEmit))));
}

// Calls back at the next emission only (once, also when a second emission was
// queued before the subscription's removal took effect); the subscription is
// disposed before the callback runs. Disposing the handle first cancels it.
template <class... A, class F>
requires std::invocable<F&, const A&...> DisposablePtr SubscribeOnce(BasicObservable<A...>& observable,
                                                                     F&& onEmit) {
    auto slot = std::make_shared<detail::HandleSlot>();
    auto observer = std::make_shared<BasicObserverAction<A...>>(
        [slot, f = std::function<void(const A&...)>(std::forward<F>(onEmit))](const A&... value) {
            if (!slot->Claim()) return;
            slot->DisposeHandle();
            f(value...);
        });
    DisposablePtr handle = observable.Subscribe(observer);
    slot->Set(handle);
    return handle;
}

// Calls back while `object` lives; once it is destroyed the callback no longer
// runs and the subscription is released (at its next emission, or at the
// latest at the next scene load). A missing or destroyed object is refused
// with "Cannot subscribe with object null!".
// The object may be given as a pointer to a live object (or null) or as a
// weak reference, which may also be to one already destroyed.
template <class... A, class F>
requires std::invocable<F&, const A&...> DisposablePtr
SubscribeUntilDestroy(BasicObservable<A...>& observable, F&& onEmit, const platform::RefBase& object) {
    return detail::SubscribeUntilDestroyImpl(observable, std::forward<F>(onEmit), object, false);
}
template <class... A, class F>
requires std::invocable<F&, const A&...> DisposablePtr
SubscribeUntilDestroy(BasicObservable<A...>& observable, F&& onEmit, const platform::Object* object) {
    return detail::SubscribeUntilDestroyImpl(observable, std::forward<F>(onEmit), platform::RefBase(object),
                                             false);
}

// SubscribeUntilDestroy for the next emission only.
template <class... A, class F>
requires std::invocable<F&, const A&...> DisposablePtr
SubscribeOnceUntilDestroy(BasicObservable<A...>& observable, F&& onEmit, const platform::RefBase& object) {
    return detail::SubscribeUntilDestroyImpl(observable, std::forward<F>(onEmit), object, true);
}
template <class... A, class F>
requires std::invocable<F&, const A&...> DisposablePtr
SubscribeOnceUntilDestroy(BasicObservable<A...>& observable, F&& onEmit, const platform::Object* object) {
    return detail::SubscribeUntilDestroyImpl(observable, std::forward<F>(onEmit), platform::RefBase(object),
                                             true);
}

// A new token finished by the next emission (with its value; a second
// emission queued before the removal is not seen). When the subscription is
// refused the token never finishes.
template <class... A>
std::shared_ptr<WaitToken<A...>> WaitEmit(BasicObservable<A...>& observable) {
    auto token = WaitToken<A...>::Create();
    auto slot = std::make_shared<detail::HandleSlot>();
    auto observer = std::make_shared<BasicObserverAction<A...>>([slot, token](const A&... value) {
        if (!slot->Claim()) return;
        slot->DisposeHandle();
        token->SetResult(value...);
    });
    slot->Set(observable.Subscribe(observer));
    return token;
}

// WaitEmit whose token is canceled instead when `object` is missing or
// destroyed at the emission (no test at the call).
template <class... A>
std::shared_ptr<WaitToken<A...>> WaitEmitUntilDestroy(BasicObservable<A...>& observable,
                                                      platform::RefBase ref) {
    auto token = WaitToken<A...>::Create();
    auto slot = std::make_shared<detail::HandleSlot>();
    auto observer = std::make_shared<BasicObserverAction<A...>>([slot, token, ref](const A&... value) {
        if (!slot->Claim()) return;
        slot->DisposeHandle();
        if (!ref.IsAlive())
            token->Cancel();
        else
            token->SetResult(value...);
    });
    slot->Set(observable.Subscribe(observer));
    return token;
}

template <class... A>
std::shared_ptr<WaitToken<A...>> WaitEmitUntilDestroy(BasicObservable<A...>& observable,
                                                      const platform::Object* object) {
    return WaitEmitUntilDestroy(observable, platform::RefBase(object));
}

}  // namespace Morvane::RxSystem
