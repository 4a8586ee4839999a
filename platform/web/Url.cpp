/*
 * Cuts an address from the left: the scheme, then the authority up to the first "/", "?" or "#",
 * then host and port within it. Nothing is percent-decoded, and a malformed scheme, host or port
 * rejects the whole address. The loopback test judges the host text alone, with no name lookup.
 */
#include "platform/web/Url.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool ValidHostChar(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, colon));
    for (char c : parts.scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    std::string_view rest = url.substr(colon + 3);
    // Cut before the search for '@', so one in the path cannot shift the host: "h/x@y" gives the
    // host h.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Anything before the last '@' is user information, never the host.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parts.host = Lower(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
        in6_addr a6;
        if (inet_pton(AF_INET6, parts.host.c_str(), &a6) != 1) return std::nullopt;
    } else {
        // The first colon splits, so an IPv6 literal without brackets fails: "::1" leaves an empty
        // host.
        const std::size_t c = authority.find(':');
        parts.host = Lower(authority.substr(0, c));
        if (c != std::string_view::npos) port = authority.substr(c + 1);
        for (char ch : parts.host)
            if (!ValidHostChar(static_cast<unsigned char>(ch))) return std::nullopt;
    }
    if (parts.host.empty()) return std::nullopt;
    if (!port.empty()) {
        // At most five digits keep stoi within int; 70000 passes here and fails the range test
        // below. An empty port, as in "h:", stays -1.
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return std::nullopt;
        parts.port = std::stoi(std::string(port));
        if (parts.port > 65535) return std::nullopt;
    }
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string h = Lower(host);
    if (h == "localhost") return true;
    // inet_pton accepts only the four-part dotted decimal form, so "127.1" or
    // "127.0.0.1.example" are not taken for loopback addresses.
    in_addr a4;
    // s_addr is in network order; after ntohl the top byte is the first number of the address.
    if (inet_pton(AF_INET, h.c_str(), &a4) == 1) return (ntohl(a4.s_addr) >> 24) == 127;
    in6_addr a6;
    if (inet_pton(AF_INET6, h.c_str(), &a6) == 1) return IN6_IS_ADDR_LOOPBACK(&a6);
    return false;
}

}  // namespace platform
