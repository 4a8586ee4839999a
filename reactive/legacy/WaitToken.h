#pragma once
// The earlier generation of wait tokens, kept for code written against it:
// OldWaitToken::WaitToken<> (no value), WaitToken<T> (one value) and
// WaitToken<T1, T2> (two values set separately).
//
// They are built on the current tokens (reactive/WaitToken.h) and so finish,
// call back and pass their outcome on exactly as those do: the outcome is
// stored under the token's lock, the finish callbacks then run on the main
// thread in registration order, then the tokens that follow it get the same
// outcome. What differs is the older surface:
//   IsSucceeded           where the current tokens say HasResulted;
//   SetSuccess()          for the value-less SetResult(), logging
//                         "WaitToken finished, cannot set success!" when late;
//   CreateSucceeded(...)  for CreateHasResulted(...);
//   NotifyOtherWhenFinished(other)  makes `other` follow this token, with no
//                         test for the token itself or an earlier leader, so a
//                         token may follow several (the first to finish wins;
//                         the later ones only make it log the finished report);
//   WaitOtherFinished(other)        is other.NotifyOtherWhenFinished(this);
//   IsStartedWait         can also be cleared (set_IsStartedWait).
// They have no time-out callback, no CreateChild, no parent, no untyped
// job and no awaiter of their own: an asynchronous routine awaits WaitTask().
//
// Lifetime: shared objects; create them with Create() or the factories. A
// token that follows itself holds itself until it finishes.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "reactive/WaitToken.h"

namespace Morvane::RxSystem::OldWaitToken {

inline constexpr const char* kCannotSetSuccess = "WaitToken finished, cannot set success!";

template <class... T>
class WaitToken;

namespace detail {

// What the three legacy tokens share: the older names over the current token
// TCurrent, with the operations the older generation lacks made private.
template <class TLegacy, class TCurrent>
class LegacyToken : public TCurrent {
public:
    using Callback = std::function<void(TLegacy&)>;

protected:
    using Key = typename TCurrent::ConstructKey;

public:
    LegacyToken(Key key, bool startWaitNow) : TCurrent(key, startWaitNow) {}

    static std::shared_ptr<TLegacy> Create(bool startWaitNow = true) {
        return std::make_shared<TLegacy>(Key{}, startWaitNow);
    }

    // Finished with its result (both results for the two-value token).
    bool IsSucceeded() const { return TCurrent::HasResulted(); }
    // The older generation lets the flag be cleared as well as set.
    void set_IsStartedWait(bool started) { this->isStartedWait.store(started, std::memory_order_release); }

    // Registers a finish callback (main thread, registration order), or runs
    // it at once when the token is already finished. The callback gets the
    // legacy token.
    TLegacy& OnFinish(Callback action) {
        if (action) {
            TCurrent::OnFinish(
                [action = std::move(action)](TCurrent& token) { action(static_cast<TLegacy&>(token)); });
        }
        return static_cast<TLegacy&>(*this);
    }

    // `other` takes this token's outcome: when it comes, or at once when this
    // token is already finished. A missing token is ignored.
    void NotifyOtherWhenFinished(const std::shared_ptr<TLegacy>& other) {
        if (other) this->AttachChild(other);
    }
    // This token takes the outcome of `other` (other.NotifyOtherWhenFinished(this)).
    void WaitOtherFinished(const std::shared_ptr<TLegacy>& other) {
        if (other) other->NotifyOtherWhenFinished(SharedSelf());
    }

    static std::shared_ptr<TLegacy> CreateCanceled() {
        auto t = Create();
        t->Cancel();
        return t;
    }
    static std::shared_ptr<TLegacy> CreateFaulted(std::optional<std::int64_t> errorCode,
                                                  std::optional<std::string> errorMessage,
                                                  std::exception_ptr exception) {
        auto t = Create();
        t->SetFault(errorCode, std::move(errorMessage), std::move(exception));
        return t;
    }
    static std::shared_ptr<TLegacy> CreateFaulted(std::exception_ptr exception) {
        return CreateFaulted(std::nullopt, std::nullopt, std::move(exception));
    }
    static std::shared_ptr<TLegacy> CreateFaulted(std::int64_t errorCode) {
        return CreateFaulted(errorCode, std::nullopt, nullptr);
    }
    static std::shared_ptr<TLegacy> CreateFaulted(std::string errorMessage) {
        return CreateFaulted(std::nullopt, std::move(errorMessage), nullptr);
    }
    static std::shared_ptr<TLegacy> CreateFaulted(const char* errorMessage) {
        auto t = Create();
        t->SetFault(errorMessage);
        return t;
    }
    static std::shared_ptr<TLegacy> CreateFaulted(std::int64_t errorCode, std::string errorMessage) {
        return CreateFaulted(errorCode, std::move(errorMessage), nullptr);
    }

protected:
    std::shared_ptr<TLegacy> SharedSelf() {
        return std::static_pointer_cast<TLegacy>(this->shared_from_this());
    }

private:
    // The current generation's own operations.
    using TCurrent::AddChild;
    using TCurrent::CreateChild;
    using TCurrent::CreateHasResulted;
    using TCurrent::HasResulted;
    using TCurrent::HasResultedOrUnfinished;
    using TCurrent::IsUnfinished;
    using TCurrent::OnFinishTimeOut;
    using TCurrent::OnFinishTimeOutScaledTime;
    using TCurrent::OnFinishTimeOutUnscaledTime;
    using TCurrent::OnFinishUntyped;
    using TCurrent::Parent;
    using TCurrent::SetFaultToOther;
    using TCurrent::SetParent;
    using TCurrent::SetResultFromThisToOther;
    using TCurrent::WaitTaskBase;
};

}  // namespace detail

// A legacy token without a value.
template <>
class WaitToken<> final : public detail::LegacyToken<WaitToken<>, RxSystem::WaitToken<>> {
    using Base = detail::LegacyToken<WaitToken<>, RxSystem::WaitToken<>>;

public:
    // Through Create() and the factories only.
    explicit WaitToken(Key key, bool startWaitNow = true);
    static std::shared_ptr<WaitToken> CreateSucceeded();

    // Finish with success; a finished token only logs
    // "WaitToken finished, cannot set success!".
    void SetSuccess();

private:
    using Base::SetResult;
};

// A legacy token with one value: SetResult(result), Result().
template <class T>
class WaitToken<T> final : public detail::LegacyToken<WaitToken<T>, RxSystem::WaitToken<T>> {
    using Base = detail::LegacyToken<WaitToken<T>, RxSystem::WaitToken<T>>;

public:
    // Through Create() and the factories only.
    explicit WaitToken(typename Base::Key key, bool startWaitNow = true) : Base(key, startWaitNow) {}
    static std::shared_ptr<WaitToken> CreateSucceeded(T result) {
        auto t = Base::Create();
        t->SetResult(std::move(result));
        return t;
    }
};

// A legacy token with two values: SetResult1, SetResult2, Result1(), Result2();
// finished once both are set.
template <class T1, class T2>
class WaitToken<T1, T2> final : public detail::LegacyToken<WaitToken<T1, T2>, RxSystem::WaitToken<T1, T2>> {
    using Base = detail::LegacyToken<WaitToken<T1, T2>, RxSystem::WaitToken<T1, T2>>;

public:
    // Through Create() and the factories only.
    explicit WaitToken(typename Base::Key key, bool startWaitNow = true) : Base(key, startWaitNow) {}
    static std::shared_ptr<WaitToken> CreateSucceeded(T1 result1, T2 result2) {
        auto t = Base::Create();
        t->SetResult1(std::move(result1));
        t->SetResult2(std::move(result2));
        return t;
    }

private:
    using Base::HasResult1;
    using Base::HasResult2;
};

// The older generation has no awaiter: `co_await` on a legacy token does not
// compile (rather than finding the current tokens' awaiter through the base).
// Await the token's WaitTask() job instead.
template <class... T>
void operator co_await(const std::shared_ptr<WaitToken<T...>>&) = delete;

}  // namespace Morvane::RxSystem::OldWaitToken
