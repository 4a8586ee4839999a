/*
 * Runs a GET on one curl easy handle, following redirects in its own loop instead of leaving them
 * to libcurl. Each pass sets the remaining time and the address, performs the transfer, then ends
 * the request or moves on to the next address. During a transfer curl calls back into Write and,
 * when an abort flag was given, Progress; both watch that flag, and Write also enforces the body
 * limit through a Sink on Get's stack. Requests share only the certificate path, guarded by a
 * mutex, and libcurl's one-time initialisation.
 */
#include "platform/web/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/web/Url.h"

namespace platform {
namespace {

std::mutex g_caMutex;
std::string g_caPath;

// Global setup must finish before the first easy handle is made; call_once makes concurrent first
// requests wait for it.
void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Context handed to Write. It points into the response and options of the running Get, so it is
// valid only during that call. overflow records why Write stopped, since curl itself reports just
// a write error.
struct Sink {
    std::vector<std::uint8_t>* body;
    std::size_t limit;
    const std::atomic<bool>* abort;
    bool overflow = false;
};

bool Aborted(const std::atomic<bool>* abort) {
    return abort && abort->load(std::memory_order_acquire);
}

// Returning 0 for a non-empty piece ends the transfer. The size is tested before appending, so the
// body stays within the limit: with a limit of 100 and 90 bytes held, a 10-byte piece is kept and
// an 11-byte one refused.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (Aborted(sink->abort)) return 0;
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

// Curl also calls this while no data arrives, so a stalled transfer notices an abort; a non-zero
// return ends it.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Aborted(static_cast<const std::atomic<bool>*>(user)) ? 1 : 0;
}

bool WebScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https";
}

std::string TransportError(CURLcode code, const char* buffer) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        case CURLE_ABORTED_BY_CALLBACK:
            return "Request aborted";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return "Unable to complete SSL connection";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Unsupported Protocol";
        case CURLE_GOT_NOTHING:
            return "Received no data in response";
        default:
            return buffer[0] ? std::string(buffer) : std::string(curl_easy_strerror(code));
    }
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::string HttpStatusLine(long statusCode) {
    static const std::pair<long, const char*> kReasons[] = {
        {400, "Bad Request"}, {401, "Unauthorized"},        {403, "Forbidden"},
        {404, "Not Found"},   {405, "Method Not Allowed"},  {408, "Request Timeout"},
        {410, "Gone"},        {429, "Too Many Requests"},   {500, "Internal Server Error"},
        {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"}};
    std::string line = "HTTP/1.1 " + std::to_string(statusCode);
    for (const auto& [code, reason] : kReasons)
        if (code == statusCode) return line + " " + reason;
    // A code outside the table gets no reason: 418 gives "HTTP/1.1 418".
    return line;
}

void HttpClient::SetCertificateAuthorities(std::string pemPath) {
    std::lock_guard lock(g_caMutex);
    g_caPath = std::move(pemPath);
}

HttpResponse HttpClient::Get(const std::string& url, const HttpRequestOptions& options) {
    HttpResponse response;
    std::optional<UrlParts> parts = ParseUrl(url);
    if (!parts || !WebScheme(parts->scheme)) {
        response.error = "Unsupported Protocol";
        return response;
    }
    InitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "Cannot create an HTTP handle";
        return response;
    }
    std::string caPath;
    {
        // Copied under the lock, so a later SetCertificateAuthorities affects only requests that
        // have not reached this point.
        std::lock_guard lock(g_caMutex);
        caPath = g_caPath;
    }
    const std::atomic<bool>* abort = options.abort.get();
    Sink sink{&response.body, options.maxBodyBytes, abort};
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one hop at a time, so each target is checked.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    if (abort) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
    }
    if (!caPath.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caPath.c_str());

    std::string current = url;
    // Once true it stays true, so in a chain from http to https and back to http the last step is
    // refused.
    bool secure = parts->scheme == "https";
    // The time limit covers the whole request, redirects included.
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    for (int hop = 0;; ++hop) {
        // Rounds down to whole milliseconds. A remainder of 0 must stop here, because curl takes a
        // time-out of 0 as no limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            response.result = HttpResponse::Result::ConnectionError;
            response.error = "Request timeout";
            response.body.clear();
            break;
        }
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
        errorBuffer[0] = 0;
        // Write appends and counts what is already held against the limit, so each hop has to
        // start empty.
        response.body.clear();
        CURLcode code = curl_easy_perform(curl);
        response.statusCode = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        response.finalUrl = current;
        if (code != CURLE_OK) {
            response.result = HttpResponse::Result::ConnectionError;
            // The abort flag is asked first because an abort noticed in Write surfaces as a write
            // error, just as an oversized body does.
            response.error = Aborted(abort)  ? "Request aborted"
                             : sink.overflow ? "reply larger than the allowed size"
                                             : TransportError(code, errorBuffer);
            response.body.clear();
            break;
        }
        char* location = nullptr;
        // With following switched off, curl still resolves the Location header to an absolute
        // address. The string belongs to the handle, hence the copy into next before another
        // transfer.
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        if (IsRedirect(response.statusCode) && location) {
            std::string next = location;
            std::optional<UrlParts> target = ParseUrl(next);
            response.result = HttpResponse::Result::ConnectionError;
            response.body.clear();
            // hop counts the redirects already followed: with maxRedirects 5, the sixth redirect
            // is refused, after six requests.
            if (hop >= options.maxRedirects) {
                response.error = "Redirect limit exceeded";
            } else if (!target || !WebScheme(target->scheme)) {
                response.error = "Unsupported Protocol";
            } else if (secure && target->scheme == "http") {
                response.error = "Redirect from https to http refused";
            } else {
                secure = secure || target->scheme == "https";
                current = std::move(next);
                continue;
            }
            break;
        }
        if (response.statusCode >= 400) {
            response.result = HttpResponse::Result::ProtocolError;
            response.error = HttpStatusLine(response.statusCode);
        } else {
            // A status below 400 counts as success, even a redirect status that came without a
            // Location header.
            response.result = HttpResponse::Result::Success;
        }
        break;
    }
    curl_easy_cleanup(curl);
    return response;
}

Task HttpClient::GetAsync(std::string url, std::function<void(HttpResponse)> done,
                          HttpRequestOptions options) {
    // options is captured by value, so the shared abort flag stays alive while the worker runs,
    // whatever the caller drops.
    return Task::Run([url = std::move(url), done = std::move(done), options] {
        HttpResponse r = Get(url, options);
        if (done) done(std::move(r));
    });
}

}  // namespace platform
