/*
 * Holds the current wait text and its start time in one function-local static, built on first use
 * and guarded by no lock.
 */
#include "platform/core/WaitingOn.h"

#include "platform/core/Time.h"

namespace platform {

namespace {
struct State {
    std::string what;
    float since = 0;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void WaitingOn::Set(const std::string& what) {
    if (what == S().what) return;
    S().what = what;
    S().since = Time::unscaledTime();
}

void WaitingOn::Clear() {
    // Unlike Set, this restamps the time even when the text is already empty.
    S().what.clear();
    S().since = Time::unscaledTime();
}

void WaitingOn::ClearIf(const std::string& what) {
    if (S().what == what) Clear();
}

const std::string& WaitingOn::What() {
    return S().what;
}

float WaitingOn::Since() {
    return S().since;
}

}  // namespace platform
