#pragma once
// Makes wait tokens awaitable from asynchronous routines:
//
//   Morvane::RxSystem::AsyncAction Waiter(std::shared_ptr<WaitToken<int>> token) {
//       std::shared_ptr<WaitToken<int>> done = co_await token;   // the token itself
//       ...
//   }
//   m_waiter = Waiter(token);   // the owner keeps the routine
//
// The awaiter resumes the routine from a finish callback of the token, so it
// resumes on the main thread (inside the finishing call, or at the
// dispatcher's next pass) and never occupies a worker while the token is
// pending. Awaiting never throws for a canceled or faulted token.

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "reactive/WaitToken.h"

namespace Morvane::RxSystem {

namespace detail {
// What an AsyncAction and the finish callbacks of the tokens it awaits share:
// the routine's frame while it is suspended (null once it ended or was freed).
// Main thread.
struct AsyncFrame {
    std::coroutine_handle<> handle;
};

// Resumes the routine behind `frame` if it still exists.
inline void ResumeIfAlive(const std::weak_ptr<AsyncFrame>& frame) {
    if (auto f = frame.lock())
        if (f->handle) f->handle.resume();
}

// The callback an awaiter registers: for an AsyncAction it holds the frame
// weakly, so a freed routine is never resumed; any other routine is resumed
// by its handle.
template <class Promise>
std::function<void()> ResumeCallback(std::coroutine_handle<Promise> handle) {
    if constexpr (requires(Promise & p) { p.frame; }) {
        return [frame = std::weak_ptr<AsyncFrame>(handle.promise().frame)] { ResumeIfAlive(frame); };
    } else {
        return [handle] { handle.resume(); };
    }
}
}  // namespace detail

template <class TWaitToken>
class WaitTokenAwaiter {
public:
    explicit WaitTokenAwaiter(std::shared_ptr<TWaitToken> token) : m_token(std::move(token)) {}
    bool await_ready() const { return !m_token || m_token->IsFinished(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        m_token->OnFinish([resume = detail::ResumeCallback(handle)](TWaitToken&) { resume(); });
    }
    std::shared_ptr<TWaitToken> await_resume() const { return m_token; }

private:
    std::shared_ptr<TWaitToken> m_token;
};

// The untyped form, for a token seen through its base.
class WaitTokenBaseAwaiter {
public:
    explicit WaitTokenBaseAwaiter(std::shared_ptr<WaitTokenBase> token) : m_token(std::move(token)) {}
    bool await_ready() const { return !m_token || m_token->IsFinished(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        m_token->OnFinishUntyped(detail::ResumeCallback(handle));
    }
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

// An asynchronous routine owned by the handle it returns: it starts at once
// and runs to its first await. While the handle lives, the routine goes on
// whenever what it awaits finishes, and frees itself when it ends. Destroying
// the handle (or Reset) frees a routine that is still suspended, with its
// locals and the token it awaits, so a token that never finishes leaks
// nothing; the token's callback then does nothing. An exception that leaves
// the routine is logged.
// Main thread: create, destroy and reset it there (a routine resumes there).
// It must not destroy or reset its own handle.
class [[nodiscard]] AsyncAction {
public:
    struct promise_type {
        std::shared_ptr<detail::AsyncFrame> frame = std::make_shared<detail::AsyncFrame>();
        promise_type() { frame->handle = std::coroutine_handle<promise_type>::from_promise(*this); }
        ~promise_type() { frame->handle = nullptr; }
        AsyncAction get_return_object() noexcept { return AsyncAction(frame); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    AsyncAction() = default;
    AsyncAction(AsyncAction&& other) noexcept : m_frame(std::move(other.m_frame)) {}
    AsyncAction& operator=(AsyncAction&& other) noexcept {
        if (this != &other) {
            Reset();
            m_frame = std::move(other.m_frame);
        }
        return *this;
    }
    AsyncAction(const AsyncAction&) = delete;
    AsyncAction& operator=(const AsyncAction&) = delete;
    ~AsyncAction() { Reset(); }

    // Frees the routine if it is still suspended; then the handle is empty.
    void Reset() noexcept;
    // True while the routine is suspended (it has neither ended nor been freed).
    bool IsRunning() const noexcept { return m_frame && m_frame->handle; }

private:
    explicit AsyncAction(std::shared_ptr<detail::AsyncFrame> frame) : m_frame(std::move(frame)) {}
    std::shared_ptr<detail::AsyncFrame> m_frame;
};

}  // namespace Morvane::RxSystem
