#pragma once
// Process-wide settings of the cross-promotion module: the publisher's host
// and the limits on what a download may bring. Set them before the first
// scene loads (the fetch starts then); thread-safe.

#include <chrono>
#include <cstddef>
#include <string>

namespace TundrelSDK::CrossAdv {

struct CrossAdvLimits {
    std::size_t maxReplyBytes = 1024 * 1024;       // the list of promoted apps
    std::size_t maxImageBytes = 8 * 1024 * 1024;   // one image file
    std::size_t maxVideoBytes = 32 * 1024 * 1024;  // one video file
    std::chrono::milliseconds replyTimeout{15000};
    std::chrono::milliseconds mediaTimeout{60000};
};

class CrossAdvSettings {
public:
    // The publisher's endpoint ("https://host[:port][/prefix]"); empty by
    // default, and nothing is requested while it is empty.
    static std::string publisherHost();
    static void SetPublisherHost(std::string host);
    static CrossAdvLimits limits();
    static void SetLimits(const CrossAdvLimits& limits);
    // Back to the defaults (empty host, default limits).
    static void Reset();

    // The host without a trailing "/" when it may be asked: https, or plain
    // http towards this machine only; empty (with `why` set) otherwise.
    static std::string CheckedHost(const std::string& host, std::string* why);
};

}  // namespace TundrelSDK::CrossAdv
