#pragma once
// A handle that runs one callback on its first Dispose and then forgets it.
// Any thread. No lock is held while the callback runs (the callback takes
// subject and dispatcher locks); two racing Dispose calls run it once.

#include <functional>
#include <mutex>

#include "reactive/IDisposable.h"

namespace Morvane::RxSystem {

class DisposableAction final : public IDisposable {
public:
    explicit DisposableAction(std::function<void()> action);

    // Runs the callback once. When it throws, the exception reaches the caller
    // and the callback is kept, so a later Dispose runs it again.
    void Dispose() override;
    // True until the callback has run to its end.
    bool IsLive() const;

private:
    mutable std::mutex m_mutex;  // guards m_action only, never held while it runs
    std::function<void()> m_action;
};

}  // namespace Morvane::RxSystem
