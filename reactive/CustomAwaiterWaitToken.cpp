#include "reactive/CustomAwaiterWaitToken.h"

#include "platform/core/ExceptionText.h"

namespace Morvane::RxSystem {

void AsyncAction::promise_type::unhandled_exception() noexcept {
    try {
        platform::LogCurrentException();
    } catch (...) {
    }
}

void AsyncAction::Reset() noexcept {
    std::shared_ptr<detail::AsyncFrame> frame = std::move(m_frame);
    // Destroying the frame runs the promise's destructor, which clears the handle.
    if (frame && frame->handle) frame->handle.destroy();
}

}  // namespace Morvane::RxSystem
