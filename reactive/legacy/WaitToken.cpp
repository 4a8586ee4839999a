#include "reactive/legacy/WaitToken.h"

namespace Morvane::RxSystem::OldWaitToken {

WaitToken<>::WaitToken(Key key, bool startWaitNow) : Base(key, startWaitNow) {
    // The value-less legacy token reports a late finish in its own words, also
    // when the finish comes from a token it follows.
    cannotSetResultText = kCannotSetSuccess;
}

std::shared_ptr<WaitToken<>> WaitToken<>::CreateSucceeded() {
    auto t = Create();
    t->SetSuccess();
    return t;
}

void WaitToken<>::SetSuccess() {
    RxSystem::WaitToken<>::SetResult();
}

}  // namespace Morvane::RxSystem::OldWaitToken
