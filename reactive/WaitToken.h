#pragma once
// Wait tokens: WaitToken<> (no value), WaitToken<T> (one value) and
// WaitToken<T1, T2> (two values set separately; finished when both are set).
//
// Finish callbacks (OnFinish) run on the main thread in registration order: a
// token finished on the main thread runs them before the finishing call
// returns, one finished elsewhere at the dispatcher's next pass; then its
// outcome passes to its children. A callback added to a finished token runs at
// once on the main thread, at the next pass from another thread; while the
// callbacks of a finish made on another thread still wait for that pass, a
// later one joins them behind (registration order holds). Callbacks get the
// token itself. Once run, the callback and child lists are released, so a
// callback that holds its own token makes no lasting cycle; a child holds its
// parent weakly.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "reactive/MainThreadDispatch.h"
#include "reactive/WaitTokenBase.h"

namespace Morvane::RxSystem {

template <class TWaitToken>
class WaitTokenBaseT : public WaitTokenBase {
public:
    using Callback = std::function<void(TWaitToken&)>;
    WaitTokenBaseT(ConstructKey key, bool startWaitNow) : WaitTokenBase(key, startWaitNow) {}

    // Registers a finish callback, or runs it at once when already finished
    // (behind callbacks still waiting to be delivered on the main thread).
    TWaitToken& OnFinish(Callback action) {
        if (!action) return Self();
        {
            std::lock_guard lock(this->objectLock);
            if (!this->IsFinished()) {
                listOnFinish.push_back(std::move(action));
                return Self();
            }
            if (m_deliveryQueued) {
                m_delivery.push_back(std::move(action));
                return Self();
            }
        }
        InvokeActionInMainThread(std::move(action));
        return Self();
    }

    void OnFinishUntyped(std::function<void()> action) override {
        if (action) OnFinish([action = std::move(action)](TWaitToken&) { action(); });
    }

    // Calls back once, on the main thread: on the first frame after the token
    // is seen finished, or after more than `timeOut` seconds (the token stays
    // pending). The callback reads IsFinished to tell the two apart.
    TWaitToken& OnFinishTimeOut(Callback action, float timeOut, bool useUnscaledTime) {
        if (!action) return Self();
        if (this->IsFinished()) {
            InvokeActionInMainThread(std::move(action));
            return Self();
        }
        detail::StartRoutineFromAnyThread(
            TimeOutRoutine(SharedSelf(), std::move(action), timeOut, useUnscaledTime));
        return Self();
    }
    TWaitToken& OnFinishTimeOutScaledTime(Callback action, float timeOut) {
        return OnFinishTimeOut(std::move(action), timeOut, false);
    }
    TWaitToken& OnFinishTimeOutUnscaledTime(Callback action, float timeOut) {
        return OnFinishTimeOut(std::move(action), timeOut, true);
    }

    // Makes the child follow this token's outcome (at once when finished).
    void AddChild(const std::shared_ptr<TWaitToken>& child) {
        if (!child) return;
        if (child.get() == &Self()) {
            platform::Log::Error("Cannot add self is child");
            return;
        }
        {
            // The child's parent is claimed under the child's lock, so two
            // parents racing for one child cannot both win.
            std::lock_guard childLock(child->objectLock);
            std::shared_ptr<TWaitToken> current = child->parent.lock();
            if (current.get() == &Self()) return;
            if (current || child->hasParent) {
                platform::Log::Error("This child already has parent");
                return;
            }
            child->parent = SharedSelf();
            child->hasParent = true;
        }
        AttachChild(child);
    }

    // A new pending token attached with AddChild (already finished when this is).
    std::shared_ptr<TWaitToken> CreateChild() {
        auto child = TWaitToken::Create();
        AddChild(child);
        return child;
    }
    void SetParent(const std::shared_ptr<TWaitToken>& parentToken) {
        if (parentToken) parentToken->AddChild(SharedSelf());
    }
    // The parent that accepted this token as a child, while it lives.
    std::shared_ptr<TWaitToken> Parent() const {
        std::lock_guard lock(this->objectLock);
        return parent.lock();
    }

    // Gives `other` this token's result.
    virtual void SetResultFromThisToOther(TWaitToken& other) = 0;

    // The typed job (see WaitTaskBase).
    platform::Task WaitTask() { return this->JobFor(1); }

    static std::shared_ptr<TWaitToken> CreateCanceled() {
        auto t = TWaitToken::Create();
        t->Cancel();
        return t;
    }
    static std::shared_ptr<TWaitToken> CreateFaulted(std::optional<std::int64_t> errorCode,
                                                     std::optional<std::string> errorMessage,
                                                     std::exception_ptr rawException) {
        auto t = TWaitToken::Create();
        t->SetFault(errorCode, std::move(errorMessage), std::move(rawException));
        return t;
    }
    static std::shared_ptr<TWaitToken> CreateFaulted(std::exception_ptr exception) {
        return CreateFaulted(std::nullopt, std::nullopt, std::move(exception));
    }
    static std::shared_ptr<TWaitToken> CreateFaulted(std::int64_t errorCode) {
        return CreateFaulted(errorCode, std::nullopt, nullptr);
    }
    static std::shared_ptr<TWaitToken> CreateFaulted(std::string errorMessage) {
        return CreateFaulted(std::nullopt, std::move(errorMessage), nullptr);
    }
    static std::shared_ptr<TWaitToken> CreateFaulted(const char* errorMessage) {
        auto t = TWaitToken::Create();
        t->SetFault(errorMessage);
        return t;
    }
    static std::shared_ptr<TWaitToken> CreateFaulted(std::int64_t errorCode, std::string errorMessage) {
        return CreateFaulted(errorCode, std::move(errorMessage), nullptr);
    }

    std::shared_ptr<TWaitToken> SharedSelf() {
        return std::static_pointer_cast<TWaitToken>(this->shared_from_this());
    }

protected:
    TWaitToken& Self() { return static_cast<TWaitToken&>(*this); }

    // Makes the child follow this token's outcome, with no test of who else it
    // follows: pending, it joins the child list (once); finished, it gets the
    // outcome at once. A two-value token hands a value it already holds to a
    // child (other than itself) that joins while it is pending.
    void AttachChild(const std::shared_ptr<TWaitToken>& child) {
        int held = 0;
        bool pending;
        {
            std::lock_guard lock(this->objectLock);
            pending = !this->IsFinished();
            if (pending) {
                bool present = false;
                for (auto& c : listChild) present = present || c == child;
                if (!present) listChild.push_back(child);
                held = Self().HeldValuesForNewChild();
            }
        }
        if (pending) {
            if (held != 0 && child.get() != &Self()) Self().HandOverHeld(*child, held);
            return;
        }
        if (this->IsCanceled())
            child->Cancel();
        else if (this->IsFaulted())
            child->SetFault(this->errorCode, this->errorMessage, this->rawException);
        else
            SetResultFromThisToOther(*child);
    }

    // Hooks for the two-value token: which values a child attached while the
    // token is pending should get at once (asked under the lock), and handing
    // them over (after it is released).
    int HeldValuesForNewChild() const { return 0; }
    void HandOverHeld(TWaitToken&, int) {}

    // Called with the lock held, in the section that stored the final outcome:
    // takes the callbacks and children out (they are never needed again). Off
    // the main thread the callbacks move to the delivery list instead, in the
    // same locked section, so a callback registered before the delivery runs
    // joins them behind; true then: the delivery must be scheduled.
    bool TakeListsOnFinish(std::vector<Callback>& callbacks,
                           std::vector<std::shared_ptr<TWaitToken>>& children) {
        children.swap(listChild);
        if (listOnFinish.empty()) return false;
        if (detail::IsMainThread()) {
            callbacks.swap(listOnFinish);
            return false;
        }
        m_delivery.swap(listOnFinish);
        m_deliveryQueued = true;
        return true;
    }
    std::vector<std::shared_ptr<TWaitToken>> CopyChildren() {
        std::lock_guard lock(this->objectLock);
        return listChild;
    }

    // After an outcome was stored (no lock held): runs the callbacks taken on
    // the main thread, or schedules the delivery of those handed to it, then
    // ends the token's jobs.
    void InvokeListActionInMainThread(std::vector<Callback> callbacks, bool deliverLater) {
        for (auto& cb : callbacks) TryInvokeAction(cb);
        if (deliverLater) ScheduleDelivery();
        this->EndJobs();
    }
    void InvokeActionInMainThread(Callback callback) {
        if (detail::IsMainThread()) {
            TryInvokeAction(callback);
            return;
        }
        bool schedule;
        {
            std::lock_guard lock(this->objectLock);
            m_delivery.push_back(std::move(callback));
            schedule = !m_deliveryQueued;
            m_deliveryQueued = true;
        }
        if (schedule) ScheduleDelivery();
    }
    void ScheduleDelivery() {
        detail::RunAction([self = SharedSelf()] { self->Deliver(); });
    }
    // Main thread: runs the delivery list in order, also what joins it meanwhile.
    void Deliver() {
        for (;;) {
            std::vector<Callback> batch;
            {
                std::lock_guard lock(this->objectLock);
                if (m_delivery.empty()) {
                    m_deliveryQueued = false;
                    return;
                }
                batch.swap(m_delivery);
            }
            for (auto& cb : batch) TryInvokeAction(cb);
        }
    }
    void TryInvokeAction(const Callback& callback) {
        try {
            callback(Self());
        } catch (...) {
            platform::LogCurrentException();
        }
    }

    // Finish steps shared by every kind, after the outcome was stored.
    void TakeFinishListsLocked() override {
        m_takenDeliverLater = TakeListsOnFinish(m_takenCallbacks, m_takenChildren);
    }
    void AfterCanceled() override {
        auto children = std::move(m_takenChildren);
        InvokeListActionInMainThread(std::move(m_takenCallbacks), m_takenDeliverLater);
        for (auto& c : children) c->Cancel();
    }
    void AfterFaulted() override {
        auto children = std::move(m_takenChildren);
        InvokeListActionInMainThread(std::move(m_takenCallbacks), m_takenDeliverLater);
        for (auto& c : children) c->SetFault(this->errorCode, this->errorMessage, this->rawException);
    }

private:
    template <class>
    friend class WaitTokenBaseT;

    static platform::Routine TimeOutRoutine(std::shared_ptr<TWaitToken> token, Callback action, float timeOut,
                                            bool useUnscaledTime) {
        const float start = useUnscaledTime ? platform::Time::unscaledTime() : platform::Time::time();
        co_yield nullptr;
        while (true) {
            const float now = useUnscaledTime ? platform::Time::unscaledTime() : platform::Time::time();
            if (token->IsFinished() || now - start > timeOut) {
                token->InvokeActionInMainThread(std::move(action));
                co_return;
            }
            co_yield nullptr;
        }
    }

    std::vector<Callback> listOnFinish;
    // Callbacks waiting for the main thread after a finish (or a late
    // registration) made elsewhere; m_deliveryQueued while a delivery is due.
    std::vector<Callback> m_delivery;
    bool m_deliveryQueued = false;
    std::vector<std::shared_ptr<TWaitToken>> listChild;
    // What a cancel or fault took in its locked section (used once).
    std::vector<Callback> m_takenCallbacks;
    std::vector<std::shared_ptr<TWaitToken>> m_takenChildren;
    bool m_takenDeliverLater = false;
    std::weak_ptr<TWaitToken> parent;
    bool hasParent = false;  // set with `parent`; stays set if the parent dies
};

template <class... T>
class WaitToken;

// A token without a value.
template <>
class WaitToken<> : public WaitTokenBaseT<WaitToken<>> {
public:
    // Through Create() and the factories only.
    explicit WaitToken(ConstructKey key, bool startWaitNow = true) : WaitTokenBaseT(key, startWaitNow) {}
    static std::shared_ptr<WaitToken> Create(bool startWaitNow = true) {
        return std::make_shared<WaitToken>(ConstructKey{}, startWaitNow);
    }
    static std::shared_ptr<WaitToken> CreateHasResulted() {
        auto t = Create();
        t->SetResult();
        return t;
    }

    bool IsFinished() const override { return HasResulted() || IsCanceled() || IsFaulted(); }
    bool HasResulted() const override { return hasResult.load(std::memory_order_acquire); }

    // Finish with a result; a finished token only logs an error.
    void SetResult() {
        std::vector<Callback> callbacks;
        std::vector<std::shared_ptr<WaitToken>> children;
        bool deliverLater;
        {
            std::lock_guard lock(objectLock);
            if (IsFinished()) {
                platform::Log::Error(cannotSetResultText);
                return;
            }
            hasResult.store(true, std::memory_order_release);
            deliverLater = TakeListsOnFinish(callbacks, children);
        }
        InvokeListActionInMainThread(std::move(callbacks), deliverLater);
        for (auto& c : children) c->SetResult();
    }
    void SetResultFromThisToOther(WaitToken& other) override { other.SetResult(); }

protected:
    // What SetResult logs on a finished token; a derived token may word it its own way.
    const char* cannotSetResultText = kCannotSetResult;

private:
    std::atomic<bool> hasResult{false};
};

// A token with one value.
template <class T>
class WaitToken<T> : public WaitTokenBaseT<WaitToken<T>> {
    using Base = WaitTokenBaseT<WaitToken<T>>;

public:
    // Through Create() and the factories only.
    explicit WaitToken(typename Base::ConstructKey key, bool startWaitNow = true) : Base(key, startWaitNow) {}
    static std::shared_ptr<WaitToken> Create(bool startWaitNow = true) {
        return std::make_shared<WaitToken>(typename Base::ConstructKey{}, startWaitNow);
    }
    static std::shared_ptr<WaitToken> CreateHasResulted(T value) {
        auto t = Create();
        t->SetResult(std::move(value));
        return t;
    }

    bool IsFinished() const override { return HasResulted() || this->IsCanceled() || this->IsFaulted(); }
    bool HasResulted() const override { return hasResult.load(std::memory_order_acquire); }

    // Finish with the value; a finished token only logs an error.
    void SetResult(T value) {
        std::vector<typename Base::Callback> callbacks;
        std::vector<std::shared_ptr<WaitToken>> children;
        bool deliverLater;
        {
            std::lock_guard lock(this->objectLock);
            if (IsFinished()) {
                platform::Log::Error(kCannotSetResult);
                return;
            }
            result.emplace(std::move(value));
            hasResult.store(true, std::memory_order_release);
            deliverLater = this->TakeListsOnFinish(callbacks, children);
        }
        this->InvokeListActionInMainThread(std::move(callbacks), deliverLater);
        for (auto& c : children) c->SetResult(*result);
    }
    void SetResultFromThisToOther(WaitToken& other) override { other.SetResult(*result); }

    // The value; throws when pending (NullReferenceException), canceled
    // (std::runtime_error) or faulted (the token's Exception).
    const T& Result() const {
        if (!IsFinished()) throw NullReferenceException(kTokenNotFinished);
        if (this->IsCanceled()) throw std::runtime_error(kTokenCanceled);
        if (this->IsFaulted()) std::rethrow_exception(this->Exception());
        return *result;
    }

private:
    std::optional<T> result;  // written once, before hasResult
    std::atomic<bool> hasResult{false};
};

// A token with two values, set separately.
template <class T1, class T2>
class WaitToken<T1, T2> : public WaitTokenBaseT<WaitToken<T1, T2>> {
    using Base = WaitTokenBaseT<WaitToken<T1, T2>>;
    friend Base;

public:
    // Through Create() and the factories only.
    explicit WaitToken(typename Base::ConstructKey key, bool startWaitNow = true) : Base(key, startWaitNow) {}
    static std::shared_ptr<WaitToken> Create(bool startWaitNow = true) {
        return std::make_shared<WaitToken>(typename Base::ConstructKey{}, startWaitNow);
    }
    static std::shared_ptr<WaitToken> CreateHasResulted(T1 value1, T2 value2) {
        auto t = Create();
        t->SetResult1(std::move(value1));
        t->SetResult2(std::move(value2));
        return t;
    }

    bool IsFinished() const override { return HasResulted() || this->IsCanceled() || this->IsFaulted(); }
    bool HasResulted() const override {
        return hasResult1.load(std::memory_order_acquire) && hasResult2.load(std::memory_order_acquire);
    }
    bool HasResult1() const { return hasResult1.load(std::memory_order_acquire); }
    bool HasResult2() const { return hasResult2.load(std::memory_order_acquire); }

    void SetResult1(T1 value) { SetOne<1>(std::move(value)); }
    void SetResult2(T2 value) { SetOne<2>(std::move(value)); }
    void SetResultFromThisToOther(WaitToken& other) override {
        other.SetResult1(*result1);
        other.SetResult2(*result2);
    }

    const T1& Result1() const {
        ThrowUnlessResulted();
        return *result1;
    }
    const T2& Result2() const {
        ThrowUnlessResulted();
        return *result2;
    }

private:
    void ThrowUnlessResulted() const {
        if (!IsFinished()) throw NullReferenceException(kTokenNotFinished);
        if (this->IsCanceled()) throw std::runtime_error(kTokenCanceled);
        if (this->IsFaulted()) std::rethrow_exception(this->Exception());
    }

    template <int N, class V>
    void SetOne(V value) {
        std::vector<typename Base::Callback> callbacks;
        std::vector<std::shared_ptr<WaitToken>> children;
        bool finishedNow = false;
        bool deliverLater = false;
        {
            std::lock_guard lock(this->objectLock);
            if (IsFinished()) {
                platform::Log::Error(kCannotSetResult);
                return;
            }
            auto& flag = N == 1 ? hasResult1 : hasResult2;
            if (flag.load(std::memory_order_acquire)) {
                platform::Log::Error(N == 1 ? "Result 1 has been set, cannot set again!"
                                            : "Result 2 has been set, cannot set again!");
                return;
            }
            if constexpr (N == 1)
                result1.emplace(std::move(value));
            else
                result2.emplace(std::move(value));
            flag.store(true, std::memory_order_release);
            finishedNow = HasResulted();
            // The children present now get this value; one attached later gets
            // it at its attachment (HeldValuesForNewChild).
            if (finishedNow)
                deliverLater = this->TakeListsOnFinish(callbacks, children);
            else
                children = this->CopyChildren();  // reentrant lock
        }
        if (finishedNow) this->InvokeListActionInMainThread(std::move(callbacks), deliverLater);
        for (auto& c : children) {
            if constexpr (N == 1)
                c->SetResult1(*result1);
            else
                c->SetResult2(*result2);
        }
    }

    // A child attached to a pending token that already holds one value gets it
    // at once. Asked under this token's lock, so SetOne sees the child either
    // in its snapshot or not at all, and the value reaches it exactly once.
    int HeldValuesForNewChild() const { return (HasResult1() ? 1 : 0) | (HasResult2() ? 2 : 0); }
    void HandOverHeld(WaitToken& child, int held) {
        if (held & 1) child.SetResult1(*result1);
        if (held & 2) child.SetResult2(*result2);
    }

    std::optional<T1> result1;
    std::optional<T2> result2;
    std::atomic<bool> hasResult1{false};
    std::atomic<bool> hasResult2{false};
};

}  // namespace Morvane::RxSystem
