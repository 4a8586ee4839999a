#include "reactive/CustomAwaiterWaitToken.h"

#include "reactive/MainThreadDispatch.h"

namespace Morvane::RxSystem {

WaitTokenBaseAwaiter::WaitTokenBaseAwaiter(std::shared_ptr<WaitTokenBase> token) : m_token(std::move(token)) {}

void WaitTokenBaseAwaiter::await_suspend(std::coroutine_handle<> handle) {
    m_token->OnFinishUntyped([handle] { handle.resume(); });
}

void AsyncAction::promise_type::unhandled_exception() noexcept {
    try {
        detail::LogCurrentException();
    } catch (...) {
    }
}

}  // namespace Morvane::RxSystem
