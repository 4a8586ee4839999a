#pragma once
// The message of the exception a call throws, for tests that check a
// refusal's exact text; "" when it throws nothing.

#include <exception>
#include <string>

namespace testsupport {

template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace testsupport
