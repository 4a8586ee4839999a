#pragma once
// A plain HTTP client over libcurl. Requests run on the worker pool; the result
// arrives through a task (any thread) or, for WebRequest, is polled on the main
// thread. Only http and https are allowed, TLS peers are verified, and every
// request has a time limit.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Tasks.h"

namespace platform {

struct HttpResponse {
    enum class Result { Success, ConnectionError, ProtocolError };
    Result result = Result::ConnectionError;
    long statusCode = 0;  // 0 when no reply arrived
    std::vector<std::uint8_t> body;
    std::string error;  // empty on success
    std::string text() const { return std::string(body.begin(), body.end()); }
    bool ok() const { return result == Result::Success; }
};

struct HttpRequestOptions {
    std::chrono::milliseconds timeout{15000};
    std::chrono::milliseconds connectTimeout{5000};
    std::size_t maxBodyBytes = 64 * 1024 * 1024;  // a larger reply fails
};

class HttpClient {
public:
    // Blocking GET on the calling thread. A status of 400 or more is a
    // ProtocolError with the body kept; a refused scheme or a transport failure
    // is a ConnectionError.
    static HttpResponse Get(const std::string& url, const HttpRequestOptions& options = {});

    // The same on the worker pool; `done` runs on the worker thread.
    static Task GetAsync(std::string url, std::function<void(HttpResponse)> done, HttpRequestOptions options = {});
};

}  // namespace platform
