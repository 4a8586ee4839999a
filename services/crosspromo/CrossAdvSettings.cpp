/*
 * Keeps the publisher host and the download limits in one mutex-guarded state and decides whether
 * a host may be asked. The getters return copies made under the lock, so a caller never holds a
 * reference into the shared state. CheckedHost works on its argument alone and takes no lock.
 */
#include "services/crosspromo/CrossAdvSettings.h"

#include <mutex>

#include "platform/web/Url.h"

namespace TundrelSDK::CrossAdv {
namespace {

struct State {
    std::mutex mutex;
    std::string host;
    CrossAdvLimits limits;
};

State& S() {
    // Built on first use, which C++ makes thread-safe, so the order of static initialisation does
    // not matter.
    static State state;
    return state;
}

}  // namespace

std::string CrossAdvSettings::publisherHost() {
    std::lock_guard lock(S().mutex);
    return S().host;
}

void CrossAdvSettings::SetPublisherHost(std::string host) {
    std::lock_guard lock(S().mutex);
    S().host = std::move(host);
}

CrossAdvLimits CrossAdvSettings::limits() {
    std::lock_guard lock(S().mutex);
    return S().limits;
}

void CrossAdvSettings::SetLimits(const CrossAdvLimits& limits) {
    std::lock_guard lock(S().mutex);
    S().limits = limits;
}

void CrossAdvSettings::Reset() {
    std::lock_guard lock(S().mutex);
    S().host.clear();
    S().limits = CrossAdvLimits{};
}

std::string CrossAdvSettings::CheckedHost(const std::string& host, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return std::string();
    };
    if (host.empty()) return fail("no publisher host is set");
    // The request path and query are appended to the host, so a query or a
    // fragment of its own would change what is asked for.
    if (host.find_first_of("?# \t\r\n") != std::string::npos)
        return fail("the publisher host must not hold a query, a fragment or spaces");
    // Runs after the character test; what is left must parse as an absolute address before its
    // scheme can be judged.
    auto parts = platform::ParseUrl(host);
    if (!parts) return fail("the publisher host is not an absolute web address");
    const bool secure = parts->scheme == "https";
    const bool loopbackHttp = parts->scheme == "http" && platform::IsLoopbackHost(parts->host);
    if (!secure && !loopbackHttp) return fail("the publisher host must use https");
    std::string checked = host;
    while (!checked.empty() && checked.back() == '/') checked.pop_back();
    return checked;
}

}  // namespace TundrelSDK::CrossAdv
