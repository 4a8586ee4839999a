#pragma once
// Makes wait tokens awaitable from asynchronous routines:
//
//   Morvane::RxSystem::AsyncAction Waiter(std::shared_ptr<WaitToken<int>> token) {
//       std::shared_ptr<WaitToken<int>> done = co_await token;   // the token itself
//       ...
//   }
//
// The awaiter resumes the routine from a finish callback of the token, so it
// resumes on the main thread (inside the finishing call, or at the
// dispatcher's next pass) and never occupies a worker while the token is
// pending. Awaiting never throws for a canceled or faulted token.

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>

#include "reactive/WaitToken.h"

namespace Morvane::RxSystem {

template <class TWaitToken>
class WaitTokenAwaiter {
public:
    explicit WaitTokenAwaiter(std::shared_ptr<TWaitToken> token) : m_token(std::move(token)) {}
    bool await_ready() const { return !m_token || m_token->IsFinished(); }
    void await_suspend(std::coroutine_handle<> handle) {
        m_token->OnFinish([handle](TWaitToken&) { handle.resume(); });
    }
    std::shared_ptr<TWaitToken> await_resume() const { return m_token; }

private:
    std::shared_ptr<TWaitToken> m_token;
};

// The untyped form, for a token seen through its base.
class WaitTokenBaseAwaiter {
public:
    explicit WaitTokenBaseAwaiter(std::shared_ptr<WaitTokenBase> token);
    bool await_ready() const { return !m_token || m_token->IsFinished(); }
    void await_suspend(std::coroutine_handle<> handle);
    std::shared_ptr<WaitTokenBase> await_resume() const { return m_token; }

private:
    std::shared_ptr<WaitTokenBase> m_token;
};

struct CustomAwaiterWaitToken {
    template <class... T>
    static WaitTokenAwaiter<WaitToken<T...>> GetAwaiter(const std::shared_ptr<WaitToken<T...>>& token) {
        return WaitTokenAwaiter<WaitToken<T...>>(token);
    }
    static WaitTokenBaseAwaiter GetAwaiter(const std::shared_ptr<WaitTokenBase>& token) {
        return WaitTokenBaseAwaiter(token);
    }
};

// By reference, so that `co_await token` makes no temporary besides the awaiter.
template <class... T>
WaitTokenAwaiter<WaitToken<T...>> operator co_await(const std::shared_ptr<WaitToken<T...>>& token) {
    return CustomAwaiterWaitToken::GetAwaiter(token);
}
inline WaitTokenBaseAwaiter operator co_await(const std::shared_ptr<WaitTokenBase>& token) {
    return CustomAwaiterWaitToken::GetAwaiter(token);
}

// A fire-and-forget asynchronous routine: it starts at once, runs to its first
// await, and frees itself when it ends. An exception that leaves it is logged.
// A routine whose awaited token never finishes stays suspended (and alive).
class AsyncAction {
public:
    struct promise_type {
        AsyncAction get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
};

}  // namespace Morvane::RxSystem
