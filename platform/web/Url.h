#pragma once
// Splitting a web address into its parts, and the loopback test used where
// plain http is allowed only towards this machine.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct UrlParts {
    std::string scheme;  // lower-cased
    std::string host;    // lower-cased; an IPv6 literal without its brackets
    int port = -1;       // -1 when not given
};

// The scheme, host and port of an absolute address ("scheme://[user@]host[:port][/...]");
// nullopt when it is not one (no scheme, empty or malformed host, bad port).
std::optional<UrlParts> ParseUrl(std::string_view url);

// True for "localhost", an IPv4 address in 127.0.0.0/8 and the IPv6 address ::1.
bool IsLoopbackHost(std::string_view host);

}  // namespace platform
