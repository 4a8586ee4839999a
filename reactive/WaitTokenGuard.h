#pragma once
// Ends a step routine's wait token when the routine goes away without having
// finished it. A routine is stopped, and its frame destroyed without resuming,
// when its owner is deactivated or destroyed; whoever waits on its token would
// then wait for good. Held as a local of the routine:
//
//   RxSystem::WaitTokenGuard guard(token, [](auto& t) { t.SetResult(Result::Failed); });
//
// When the guard goes with the token still pending, `abandon` runs with the
// token and should finish it (an exception it throws is logged); a token it
// leaves pending is canceled. Main thread (where routine frames are destroyed).

#include <memory>
#include <utility>

#include "platform/core/ExceptionText.h"

namespace Morvane::RxSystem {

template <class Token, class Abandon>
class WaitTokenGuard {
public:
    WaitTokenGuard(std::shared_ptr<Token> token, Abandon abandon)
        : m_token(std::move(token)), m_abandon(std::move(abandon)) {}
    WaitTokenGuard(const WaitTokenGuard&) = delete;
    WaitTokenGuard& operator=(const WaitTokenGuard&) = delete;

    ~WaitTokenGuard() {
        if (!m_token || m_token->IsFinished()) return;
        try {
            m_abandon(*m_token);
        } catch (...) {
            platform::LogCurrentException();
        }
        if (!m_token->IsFinished()) m_token->Cancel();
    }

private:
    std::shared_ptr<Token> m_token;
    Abandon m_abandon;
};

}  // namespace Morvane::RxSystem
