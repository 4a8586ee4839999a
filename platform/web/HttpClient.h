#pragma once
// A plain HTTP client over libcurl. Requests run on the worker pool; the result
// arrives through a task (any thread) or, for WebRequest, is polled on the main
// thread. Only http and https are allowed, also for every redirect, and a
// redirect never goes from https down to http; TLS peers are verified; every
// request has a time limit and a body-size limit, and can be aborted.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Tasks.h"

namespace platform {

struct HttpResponse {
    enum class Result { Success, ConnectionError, ProtocolError, DataProcessingError };
    Result result = Result::ConnectionError;
    long statusCode = 0;  // 0 when no reply arrived
    std::vector<std::uint8_t> body;
    std::string error;     // empty on success
    std::string finalUrl;  // the address that answered, after redirects
    std::string text() const { return std::string(body.begin(), body.end()); }
    bool ok() const { return result == Result::Success; }
};

struct HttpRequestOptions {
    std::chrono::milliseconds timeout{15000};  // the whole transfer
    std::chrono::milliseconds connectTimeout{5000};
    std::size_t maxBodyBytes = 64 * 1024 * 1024;  // a larger reply fails
    int maxRedirects = 5;
    // When set to true from any thread, the transfer ends with "Request aborted".
    std::shared_ptr<const std::atomic<bool>> abort;
};

class HttpClient {
public:
    // Blocking GET on the calling thread. A status of 400 or more is a
    // ProtocolError with the body kept; a refused scheme or redirect, a
    // transport failure, a time-out, an abort or an oversized body is a
    // ConnectionError.
    static HttpResponse Get(const std::string& url, const HttpRequestOptions& options = {});

    // The same on the worker pool; `done` runs on the worker thread.
    static Task GetAsync(std::string url, std::function<void(HttpResponse)> done,
                         HttpRequestOptions options = {});

    // The certificate authorities that verify TLS peers, as a PEM file
    // (a private deployment's own CA); empty: the system's. Process-wide.
    static void SetCertificateAuthorities(std::string pemPath);
};

// The status line text of a protocol error: "HTTP/1.1 404 Not Found".
std::string HttpStatusLine(long statusCode);

}  // namespace platform
