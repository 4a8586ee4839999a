#pragma once
// A step-routine wait until the callback held in the caller's variable is next
// invoked: the wait chains its own listener onto that callback and writes the
// combined callback back. The caller must invoke it through that variable.
// Main thread. The variable must outlive the wait's use of it only for the
// write at construction; the listener holds the wait's flag, not the wait.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/core/Routine.h"

namespace Morvane::RxSystem {

class WaitForActionInvoke : public platform::CustomWait {
public:
    explicit WaitForActionInvoke(std::function<void()>& action);
    bool keepWaiting() override { return !m_invoked->load(std::memory_order_acquire); }
    bool invoked() const { return m_invoked->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> m_invoked = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Morvane::RxSystem
